// Saving buffers into buffer files through the file layer's atomic save, and the script
// function that saves a buffer object.
#include "mod_lcdocumentmgr/ckslvmmsave.h"

#include "kov_core/io/catomicsave.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/objects/cabstractobject.h"
#include "lib_vmmfilesupport/cvmmfileexceptions.h"
#include "lib_vmmfilesupport/vmmfilesupportbase.h"
#include "mod_lcdocumentmgr/ckslvmmload.h"

#include <string>

namespace {

/// Writes the pieces of an image to the new file.
class cFileSink : public cVMMOutputSink {
public:
    explicit cFileSink(kio::cAtomicSave& save) : mSave(save) {}
    void write(const char* data, std::uint32_t n) override { mSave.write(data, n); }

private:
    kio::cAtomicSave& mSave;
};

/// Sets a format's sink for one save and takes it back on every way out.
class cSinkGuard {
public:
    cSinkGuard(cVMMAbstractFile& format, cVMMOutputSink& sink) noexcept : mFormat(format) {
        mFormat.setOutputSink(&sink);
    }
    ~cSinkGuard() { mFormat.setOutputSink(nullptr); }
    cSinkGuard(const cSinkGuard&) = delete;
    cSinkGuard& operator=(const cSinkGuard&) = delete;

private:
    cVMMAbstractFile& mFormat;
};

} // namespace

void saveBufferToFile(const kucs::cString& fileName, cVMMAbstractFile& format,
                      const cAbstractVM& buffer, std::uint32_t formatIndex, std::uint32_t offset,
                      std::uint32_t size) {
    if (!format.canSave())
        cVMMFileExceptions::throwCannotSave(fileName, format.filter());
    kio::cAtomicSave save(fileName);
    // The image goes to the new file in pieces as the format builds it; without a commit the
    // target keeps its old content.
    cFileSink sink(save);
    cByteArray image;
    {
        const cSinkGuard guard(format, sink);
        const kstd::cAsciiString text;
        format.save(image, buffer, offset, size, text);
    }
    sink.write(image.data(true), image.size());
    save.commit();
    recordBufferFile(buffer, fileName, formatIndex);
}

cKSLVMMSave::cKSLVMMSave(ksl::cScope& scope, ksl::cTypeManager& typeMgr)
    : cAbstractFunction(scope, typeMgr, "vmmSaveToFile", "", 3, 4) {}

cKSLVMMSave::~cKSLVMMSave() = default;

kstd::tAutoPtr<ksl::cAbstractObject>
cKSLVMMSave::exec(ksl::cScope&, const kstd::tSharedObject<ksl::cAbstractObject>&, unsigned int n,
                  ksl::cExpressionCompiler::cCalcStack& stack) {
    const cKSLBufferFileArguments args(typeMgr(), stack, n);
    const std::string name(args.fileName.ascii('?').c_str());
    const std::string index = std::to_string(args.scriptIndex);
    vmmDebugLine(("Document save buffer...:" + name + " Format index: " + index).c_str());
    kstd::tAutoPtr<cVMMAbstractFile> format = createFileFormat(args.fileName, args.formatIndex);
    if (format.get() == nullptr) {
        vmmDebugLine(
            ("Save data failed - save filter not found! " + name + " (format index " + index + ")")
                .c_str());
        cVMMFileExceptions::throwNoSaveFilter();
    }
    saveBufferToFile(args.fileName, *format, args.buffer, args.formatIndex, 0, 0);
    stack.pop(n);
    return kstd::tAutoPtr<ksl::cAbstractObject>();
}
