// Saving buffers into buffer files through a temporary file beside the target.
#include "mod_lcdocumentmgr/ckslvmmsave.h"

#include "kov_core/io/cfile.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "lib_vmmfilesupport/cvmmfileexceptions.h"
#include "lib_vmmfilesupport/vmmfilesupportbase.h"

void saveBufferToFile(const kucs::cString& fileName, cVMMAbstractFile& format,
                      const cAbstractVM& buffer, std::uint32_t /*formatIndex*/,
                      std::uint32_t offset, std::uint32_t size) {
    if (!format.canSave())
        cVMMFileExceptions::throwCannotSave(fileName, format.filter());
    cByteArray image;
    const kstd::cAsciiString text;
    format.save(image, buffer, offset, size, text);

    kucs::cString temporary(fileName);
    temporary.appendC(".kovsave~");
    kio::cFile file(temporary, kio::OpenWrite, kio::CreateUpdate, kio::WriteTruncate);
    try {
        if (!image.empty() && file.write(image.data(), image.size()) != image.size())
            cVMMFileExceptions::throwShortWrite(fileName);
        file.close();
        file.rename(fileName);
    } catch (const kstd::cAbstractException&) {
        file.setRemoveOnClose(); // the target keeps its old content
        file.close();
        throw;
    }
}
