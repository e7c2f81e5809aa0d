// Loading, merging and saving whole buffer files: the operations through which the document
// manager, its scripts and the tools reach the formats, all or nothing.
#pragma once

#include <cstdint>

class cAbstractVM;
class cVMMAbstractFile;
struct cVMMFileWarning;
namespace kucs {
class cLILocale;
class cLIMessage;
class cString;
}

/// Replaces the content of buffer by the file's. The file is read into a scratch buffer of
/// the same kind first: on any failure buffer stays as it was and the caller gets
/// kstd::cRuntimeException "Unable to load file!" caused by "Read problems on file
/// %name%!" caused by the failure (strong guarantee); a failure at a line of the file reads
/// "<file>, line <n>: <reason>" and keeps the line. On success buffer signals one change
/// (0, 0), and then its UI data, when they are a cVMUIData, record fileName and formatIndex
/// and are marked as not modified. format's warnings() tell what the file lacked.
void loadBufferFromFile(const kucs::cString& fileName, cVMMAbstractFile& format,
                        std::uint32_t formatIndex, cAbstractVM& buffer);

/// loadBufferFromFile for a file that must hold an image: an empty file fails with "the file
/// is empty", one in which format finds no data with the format's warnings ("<file>, line
/// <n>: end of file expected! ...", "data not found"); buffer then stays as it was.
void loadBufferImage(const kucs::cString& fileName, cVMMAbstractFile& format,
                     std::uint32_t formatIndex, cAbstractVM& buffer);

/// A warning of a load as the user sees it: "<file>, line <n>: <reason>", or "<file>:
/// <reason>" without a line; the reason in locale's language when one is given.
[[nodiscard]] kucs::cLIMessage vmmPlacedWarning(const kucs::cString& fileName,
                                                const cVMMFileWarning& warning,
                                                const kucs::cLILocale* locale = nullptr);

/// loadBufferFromFile of the bytes of the file in the window that offset and size select
/// (cVMMAbstractFile::load); the buffer's UI data are left alone.
void loadBufferWindow(const kucs::cString& fileName, cVMMAbstractFile& format,
                      cAbstractVM& buffer, std::uint32_t offset, std::uint32_t size);

/// When the UI data of buffer are a cVMUIData: records fileName and formatIndex in them and
/// marks them as not modified.
void recordBufferFile(const cAbstractVM& buffer, const kucs::cString& fileName,
                      std::uint32_t formatIndex);

/// Stores the file's bytes over the present content of buffer, the same way all or nothing;
/// one change (0, 0) after success.
void mergeBufferFromFile(const kucs::cString& fileName, cVMMAbstractFile& format,
                         cAbstractVM& buffer);

/// Writes the image of buffer in format into fileName. A format that cannot save is refused
/// before any file is touched. The image is written, piece by piece as the format builds it,
/// to a temporary file beside the target, which is renamed over the target when complete, so a
/// failure leaves the target as it was; the failure of the format or the file layer reaches the
/// caller unchanged. After success the buffer's cVMUIData (if any) record the file and index
/// and are marked as not modified.
void saveBufferToFile(const kucs::cString& fileName, cVMMAbstractFile& format,
                      const cAbstractVM& buffer, std::uint32_t formatIndex, std::uint32_t offset,
                      std::uint32_t size);
