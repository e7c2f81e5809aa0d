// The Buffer record of a project export and its three store strategies.
#include "cprjexportbuffer.h"

#include "kov_core/io/cfileinfo.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/bytearrayserialization.h"
#include "lib_vmm/cabstractvm.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmpatchstream.h"
#include "lib_vmm/core/cvmmversion.h"
#include "lib_vmmksl/ksltypes/cvmuidata.h"
#include "mod_lcdocumentmgr/docmgr/docmgrdebug.h"
#include "mod_lcdocumentmgr/project/cprojectexceptions.h"
#include "mod_lcdocumentmgr/project/import/cprjimportreader.h"

namespace kdoc {

namespace {

constexpr const char* cPrjExportBufferUnit = "mod_lcdocumentmgr/cprjexportbuffer";

/// Writes label name and the ASCII text value.
void storeText(ksa::cAbstractSerializer& s, const char* name, const kstd::cAsciiString& value) {
    s.newLabel(kstd::cAsciiString(name)).store(value);
}

kstd::cAsciiString typeText(cAbstractVM& buffer) {
    return kstd::cAsciiString(buffer.isPhysical() != nullptr ? "physical" : "logical");
}

/// Opens the Buffer record: its label and a context without type name.
std::unique_ptr<ksa::cContext> openRecord(ksa::cAbstractSerializer& s) {
    s.newLabel(kstd::cAsciiString("Buffer"));
    return std::make_unique<ksa::cContext>(s.newContext(nullptr));
}

} // namespace

cPrjExportBuffer::cAbstractStoreData::~cAbstractStoreData() = default;

namespace {

/// The data strategies: the record's context and a run through four states: 0 start,
/// 1 list the pages, 2 one page or fragment per step, 3 done.
class cListedStoreData : public cPrjExportBuffer::cAbstractStoreData {
public:
    cListedStoreData(cAbstractVM& buffer, cPrjExportBuffer& step, ksa::cAbstractSerializer& s)
        : cAbstractStoreData(buffer, step), mpContext(openRecord(s)) {}
    void step(ksa::cAbstractSerializer& s) final {
        switch (mState) {
        case 0:
            mpStep->setMessage(kucs::cLIMessage() << "$KTR$Creating list");
            mState = 1;
            break;
        case 1:
            mpBuffer->createVersionList(mPages, &mCount);
            listed();
            mpStep->setMessage(kucs::cLIMessage() << "$KTR$Storing buffer");
            mState = 2;
            break;
        case 2:
            if (!storeNext(s))
                mState = 3;
            break;
        default:
            break;
        }
    }
    [[nodiscard]] bool isDone() const final { return mState == 3; }
    void close() final { mpContext->release(); }

protected:
    /// The pages are listed in mPages.
    virtual void listed() = 0;
    /// Writes the next entry; false when none is left.
    virtual bool storeNext(ksa::cAbstractSerializer& s) = 0;

    tVMMVersionList mPages;
    std::uint32_t mCount = 0;

private:
    std::unique_ptr<ksa::cContext> mpContext;
    unsigned int mState = 0;
};

} // namespace

/// WholePage: every listed page with its whole page buffer and bitmap.
class cPrjExportBuffer::cStoreDataOptimizeLoadSpeed : public cListedStoreData {
public:
    cStoreDataOptimizeLoadSpeed(cAbstractVM& buffer, cPrjExportBuffer& step,
                                ksa::cAbstractSerializer& s, const kstd::cAsciiString& name)
        : cListedStoreData(buffer, step, s) {
        storeText(s, "Name", name);
        storeText(s, "BufferMode", kstd::cAsciiString("WholePage"));
        storeText(s, "Type", typeText(buffer));
    }

private:
    void listed() override { mIt = mPages.begin(); }
    bool storeNext(ksa::cAbstractSerializer& s) override {
        if (mCount != 0)
            mpStep->setProgress(static_cast<std::uint32_t>(std::uint64_t(mWritten) * 100 / mCount));
        if (mIt == mPages.end())
            return false;
        storePage(s, (*mIt).pageAddress());
        ++mIt;
        ++mWritten;
        return true;
    }
    void storePage(ksa::cAbstractSerializer& s, std::uint32_t address) {
        s.newLabel(kstd::cAsciiString("Page"));
        ksa::cContext page(s.newContext(nullptr));
        // A page unmapped since the listing gives an empty entry.
        if (cVMMPage* p = mpBuffer->hasPage(address)) {
            if (p->getPageBuffer() == nullptr)
                p->mapPhysical();
            s.newLabel(kstd::cAsciiString("Address")).store(std::uint64_t(p->getVAddr()));
            s.newLabel(kstd::cAsciiString("Data"));
            s.storeBlock(p->getPageBuffer(), p->getMaxSize());
            s.newLabel(kstd::cAsciiString("Map"));
            s.storeBlock(p->getPageBitmap(), p->getPageBitmapSize());
        }
        page.release();
    }

    tVMMVersionList::iterator mIt;
    std::uint32_t mWritten = 0;
};

/// PageFragments: the listed pages as patch fragments of at most 64 KiB.
class cPrjExportBuffer::cStoreDataOptimizeSize : public cListedStoreData {
public:
    cStoreDataOptimizeSize(cAbstractVM& buffer, cPrjExportBuffer& step, ksa::cAbstractSerializer& s,
                           const kstd::cAsciiString& name)
        : cListedStoreData(buffer, step, s) {
        storeText(s, "BufferMode", kstd::cAsciiString("PageFragments"));
        storeText(s, "Name", name);
        storeText(s, "Type", typeText(buffer));
    }

private:
    void listed() override { mpPatchStream = std::make_unique<cVMMPatchStream>(*mpBuffer, mPages); }
    bool storeNext(ksa::cAbstractSerializer& s) override {
        if (!mpPatchStream)
            cProjectExceptions::throwNoPatchStream();
        if (!mpPatchStream->getNextFragment(mFragment, cFragmentBudget))
            return false;
        mpStep->setProgress(mpPatchStream->progress());
        s.newLabel(kstd::cAsciiString("Fragment"));
        ksa::cContext fragment(s.newContext(nullptr));
        s.newLabel(kstd::cAsciiString("Data"));
        mFragment >> s;
        fragment.release();
        return true;
    }

    std::unique_ptr<cVMMPatchStream> mpPatchStream;
    cVMMByteArray mFragment; // reused by every fragment
};

/// A reference: the buffer's file and format index, written whole when made.
class cPrjExportBuffer::cStoreDataReference : public cAbstractStoreData {
public:
    cStoreDataReference(cAbstractVM& buffer, cPrjExportBuffer& step, ksa::cAbstractSerializer& s,
                        const kstd::cAsciiString& name)
        : cAbstractStoreData(buffer, step) {
        const std::unique_ptr<ksa::cContext> record = openRecord(s);
        storeText(s, "BufferMode", kstd::cAsciiString("reference"));
        storeText(s, "Name", name);
        storeText(s, "Type", typeText(buffer));
        if (const auto* ui = dynamic_cast<const cVMUIData*>(buffer.hasUIData())) {
            // Relative where the file lies below the project's folder, so that the two can
            // move together; absolute otherwise.
            const kucs::cString project = step.projectFile();
            const kucs::cString folder =
                project.length() == 0 ? kucs::cString() : kio::cFileInfo(project).path();
            s.newLabel(kstd::cAsciiString("FileName"))
                .store(cPrjImportReader::nameIn(ui->file(), folder));
            s.newLabel(kstd::cAsciiString("FileNameFilter")).store(ui->formatIndex());
        }
        record->release();
    }
    void step(ksa::cAbstractSerializer&) override {}
    [[nodiscard]] bool isDone() const override { return true; }
    void close() override {}
};

cPrjExportBuffer::cPrjExportBuffer(cAbstractVM& buffer, const kstd::cAsciiString& name,
                                   bool reference, std::uint32_t storeMode)
    : mpBuffer(&buffer), mName(name), mReference(reference), mStoreMode(storeMode) {
    kstd::cAsciiString workName("Exporting buffer (");
    workName += name;
    workName += ")";
    work().setName(workName);
    work().connectAction(krmi::slotCall(*this, &cPrjExportBuffer::sltWork));
}

cPrjExportBuffer::~cPrjExportBuffer() = default;

void cPrjExportBuffer::restart() {
    debugLine(cPrjExportBufferUnit, __LINE__, "cPrjExportBuffer::restart()");
    mpStoreData.reset();
    startWork();
    setMessage(kucs::cLIMessage() << "$KTR$%s%" << work().name());
    ksa::cAbstractSerializer& s = outputSerializer();
    if (mReference)
        mpStoreData = std::make_unique<cStoreDataReference>(*mpBuffer, *this, s, mName);
    else if (mStoreMode == WholePage)
        mpStoreData = std::make_unique<cStoreDataOptimizeLoadSpeed>(*mpBuffer, *this, s, mName);
    else if (mStoreMode == PageFragments)
        mpStoreData = std::make_unique<cStoreDataOptimizeSize>(*mpBuffer, *this, s, mName);
}

void cPrjExportBuffer::stop() {
    cAbstractIEStep::stop();
    mpStoreData.reset();
}

piVoid cPrjExportBuffer::sltWork() {
    bool done = !mpStoreData || mpStoreData->isDone();
    for (unsigned int i = 0; !done && i < cStepsPerRound; ++i) {
        mpStoreData->step(outputSerializer());
        done = mpStoreData->isDone();
    }
    if (!done)
        return {};
    if (mpStoreData) {
        mpStoreData->close();
        mpStoreData.reset();
    }
    stopWork();
    setProgress(100);
    sigFinished();
    return {};
}

} // namespace kdoc
