// Loading and merging buffer files through a scratch buffer, and saving them through the
// file layer's atomic save.
#include "lib_vmmfilesupport/vmmbufferfile.h"

#include "kov_core/io/catomicsave.h"
#include "kov_core/io/cfile.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmfilesupport/cvmmfileexceptions.h"
#include "lib_vmmfilesupport/vmmfilesupportbase.h"
#include "lib_vmmksl/ksltypes/cvmuidata.h"

#include <memory>
#include <vector>

namespace {

/// The scratch buffer a load reads into: an empty physical buffer of the target's memory
/// model and uninitialised value, seen through a window of the target's size when the
/// target is a window.
class cScratch {
public:
    explicit cScratch(const cAbstractVM& target)
        : mPhysical(target.findPhysical().memoryModel().create(),
                    target.findPhysical().unInitializedValue()) {
        if (target.isPhysical() == nullptr)
            mpWindow = std::make_unique<cVMMLogical>(mPhysical, 0, target.logicalSize());
    }
    cAbstractVM& buffer() { return mpWindow ? static_cast<cAbstractVM&>(*mpWindow) : mPhysical; }
    cVMMPhysical& physical() { return mPhysical; }

private:
    cVMMPhysical mPhysical;
    std::unique_ptr<cVMMLogical> mpWindow;
};

/// "<file>, line <n>: <reason>" (the reason bound as a message, translated with it), else
/// the reason alone.
kucs::cLIMessage placed(const kucs::cString& fileName, std::uint32_t line,
                        const kucs::cLIMessage& reason) {
    if (line == 0)
        return reason;
    kucs::cLIMessage message;
    message << "$KTR$%file%, line %line%: %reason%" << fileName << line;
    message.bindMessage(reason);
    return message;
}

/// Throws the warnings of format's last load as a chain, the first outermost, each placed in
/// fileName at its line.
[[noreturn]] void throwWarnings(const cVMMAbstractFile& format, const kucs::cString& fileName) {
    const std::vector<cVMMFileWarning>& warnings = format.warnings();
    std::unique_ptr<kstd::cRuntimeException> chain;
    for (auto w = warnings.rbegin(); w != warnings.rend(); ++w) {
        auto e = std::make_unique<kstd::cRuntimeException>(placed(fileName, w->line, w->message),
                                                           nullptr, w->line);
        if (chain)
            e->link(*chain);
        chain = std::move(e);
    }
    if (!chain)
        chain = std::make_unique<kstd::cRuntimeException>(
            kucs::cLIMessage() << "$KTR$data not found", nullptr, 0);
    throw kstd::cRuntimeException(*chain);
}

/// The failure of a format's load as the cause of "Read problems on file": a reader's error
/// at a line of the file ("<file>, line <n>: ...") keeps its line.
[[noreturn]] void throwLoadFailed(const kstd::cAbstractException& e, const kucs::cString& fileName) {
    const kucs::cLIMessage* message = e.liMessage();
    const char* source = e.sourceFileName();
    if (message == nullptr || e.sourceFileLine() == 0 || (source != nullptr && source[0] != '\0'))
        cVMMFileExceptions::throwLoadFailed(e, fileName);
    kstd::cRuntimeException cause(placed(fileName, e.sourceFileLine(), *message), nullptr,
                                  e.sourceFileLine());
    if (e.history() != nullptr)
        cause.link(*e.history());
    cVMMFileExceptions::throwLoadFailed(cause, fileName);
}

/// Reads fileName with format into a scratch buffer, then replaces (or, with merge, adds
/// to) the content of buffer under one notify lock. With needData a file in which the format
/// found no data fails with its warnings.
void readInto(const kucs::cString& fileName, cVMMAbstractFile& format, cAbstractVM& buffer,
              bool merge, bool needData = false, std::uint32_t offset = 0,
              std::uint32_t size = 0) {
    cScratch scratch(buffer);
    bool noData = false;
    try {
        kio::cFile file(fileName, kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
        const cVMMFileData view = fileData(file);
        // No format's reason (a missing end record, no data) says what is wrong with it.
        if (needData && view.size() == 0)
            throw kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$the file is empty", nullptr,
                                          0);
        kstd::cAsciiString text;
        format.load(view, scratch.buffer(), offset, size, text, 0);
        noData = needData && cVMMBase::getvmmdatasize(scratch.buffer()) == 0;
    } catch (const kstd::cAbstractException& e) {
        throwLoadFailed(e, fileName);
    }
    if (noData) {
        // The warnings are placed in the file already.
        try {
            throwWarnings(format, fileName);
        } catch (const kstd::cAbstractException& e) {
            cVMMFileExceptions::throwLoadFailed(e, fileName);
        }
    }
    const cVMMNotifyLock lock(buffer);
    cVMMPhysical* physical = buffer.isPhysical();
    if (!merge && physical != nullptr) {
        physical->swap(scratch.physical()); // the whole content at once, no copy
        return;
    }
    if (!merge)
        buffer.unmapAll();
    // cAbstractVM's assignment writes the mapped blocks over the present content.
    static_cast<cAbstractVM&>(buffer) = static_cast<const cAbstractVM&>(scratch.buffer());
}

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

void loadBufferFromFile(const kucs::cString& fileName, cVMMAbstractFile& format,
                        std::uint32_t formatIndex, cAbstractVM& buffer) {
    readInto(fileName, format, buffer, false);
    // After the change signal, which marks the UI data as modified.
    recordBufferFile(buffer, fileName, formatIndex);
}

void loadBufferImage(const kucs::cString& fileName, cVMMAbstractFile& format,
                     std::uint32_t formatIndex, cAbstractVM& buffer) {
    readInto(fileName, format, buffer, false, true);
    recordBufferFile(buffer, fileName, formatIndex);
}

void recordBufferFile(const cAbstractVM& buffer, const kucs::cString& fileName,
                      std::uint32_t formatIndex) {
    if (auto* ui = dynamic_cast<cVMUIData*>(buffer.hasUIData())) {
        ui->setFile(fileName, formatIndex);
        ui->clearModified();
    }
}

kucs::cLIMessage vmmPlacedWarning(const kucs::cString& fileName, const cVMMFileWarning& warning,
                                  const kucs::cLILocale* locale) {
    kucs::cString reason;
    if (locale != nullptr)
        reason = locale->translate(warning.message);
    else
        warning.message.untranslated(reason);
    kucs::cLIMessage message;
    if (warning.line != 0)
        message << "$KTR$%file%, line %line%: %reason%" << fileName << warning.line << reason;
    else
        message << "$KTR$%file%: %reason%" << fileName << reason;
    return message;
}

void loadBufferWindow(const kucs::cString& fileName, cVMMAbstractFile& format,
                      cAbstractVM& buffer, std::uint32_t offset, std::uint32_t size) {
    readInto(fileName, format, buffer, false, false, offset, size);
}

void mergeBufferFromFile(const kucs::cString& fileName, cVMMAbstractFile& format,
                         cAbstractVM& buffer) {
    readInto(fileName, format, buffer, true);
}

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
        format.fitToFile(fileName);
        format.save(image, buffer, offset, size, text);
    }
    sink.write(image.data(true), image.size());
    save.commit();
    recordBufferFile(buffer, fileName, formatIndex);
}
