// The ResourceFile record of a project export: the file's bytes as raw blocks of 4096.
#include "cprjembedfileresource.h"

#include "kov_core/io/cfile.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "mod_lcdocumentmgr/hostjobctrl/cjobctrlexceptions.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kdoc {

/// One run: the open record context and file, and how far it got.
class cPrjEmbedFileResource::cWriter {
public:
    /// Opens the file first, so that a failure writes nothing.
    cWriter(ksa::cAbstractSerializer& s, const kucs::cString& fileName, cAbstractIEStep& step)
        : mSerializer(s), mStep(step),
          mFile(fileName, kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate) {
        const std::uint64_t size = mFile.bytesLeft();
        if (size > UINT32_MAX)
            cJobCtrlExceptions::throwFileTooLarge(fileName);
        mSize = static_cast<std::uint32_t>(size);
        s.newLabel(kstd::cAsciiString("ResourceFile"));
        mpContext = std::make_unique<ksa::cContext>(s.newContext(nullptr));
        s.newLabel(kstd::cAsciiString("FileName")).store(fileName);
    }

    /// Writes the next block, or closes the record when the file is exhausted.
    void step() {
        if (mSize != 0)
            mStep.setProgress(static_cast<std::uint32_t>(std::uint64_t(mWritten) * 100 / mSize));
        const std::uint32_t want = std::min<std::uint32_t>(cBlockSize, mSize - mWritten);
        const std::uint64_t got = want == 0 ? 0 : mFile.read(mBlock.data(), want);
        if (got > 0) {
            mSerializer.storeBlock(mBlock.data(), static_cast<unsigned int>(got));
            mWritten += static_cast<std::uint32_t>(got);
            return;
        }
        mpContext->release();
        mDone = true;
    }
    [[nodiscard]] bool isDone() const noexcept { return mDone; }

private:
    ksa::cAbstractSerializer& mSerializer;
    std::unique_ptr<ksa::cContext> mpContext;
    cAbstractIEStep& mStep;
    kio::cFile mFile;
    bool mDone = false;
    std::uint32_t mSize = 0;
    std::uint32_t mWritten = 0;
    std::array<char, cBlockSize> mBlock{};
};

cPrjEmbedFileResource::cPrjEmbedFileResource(const kucs::cString& fileName) : mFileName(fileName) {
    work().connectAction(krmi::slotCall(*this, &cPrjEmbedFileResource::sltWork));
}

cPrjEmbedFileResource::~cPrjEmbedFileResource() = default;

void cPrjEmbedFileResource::restart() {
    mpWriter.reset();
    mpWriter = std::make_unique<cWriter>(outputSerializer(), mFileName, *this);
    startWork();
    setMessage(kucs::cLIMessage() << "$KTR$Embedding %s%" << kio::cFileInfo(mFileName).fileName());
}

void cPrjEmbedFileResource::stop() {
    cAbstractIEStep::stop();
    mpWriter.reset();
}

piVoid cPrjEmbedFileResource::sltWork() {
    if (mpWriter) {
        mpWriter->step();
        if (mpWriter->isDone())
            mpWriter.reset();
    }
    if (!mpWriter) {
        stopWork();
        setProgress(100);
        sigFinished();
    }
    return {};
}

} // namespace kdoc
