// cResourceProviderModuleSend: sends a provider-module file to the programmer device in
// parts, each with the file's name, size, checksum and the part's offset.
#pragma once

#include "kov_core/io/cfileinfo.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "lib_progunit/ifprogunit/progunittypes.h"

#include <cstdint>

/// Holds the whole file, read at construction, and its CRC-16/ARC. Parts: Meta (type,
/// identifier, FileName, FileCrc16, FileSize, Offset, LastPart) and FileData/Data, no
/// transfer header. A file of size s goes out in ceil(s / block size) parts, an empty file
/// in one empty part. Not copyable. Main work queue only.
class cResourceProviderModuleSend {
public:
    /// Once per part: (document id, identifier, part bytes).
    krmi::localSignal3<piVoid, const kstd::cAsciiString&, const kstd::cAsciiString&,
                       const cByteArray&>
        sigResourceSend;

    /// Empty identifier and file: only for asking the type.
    cResourceProviderModuleSend();
    /// Reads the file whole (the file layer's errors pass); a block size of 0 fails the
    /// assertion "muiDataBlockSize".
    cResourceProviderModuleSend(const kstd::cAsciiString& identifier, const kio::cFileInfo& file,
                                std::uint32_t dataBlockSize);
    cResourceProviderModuleSend(const cResourceProviderModuleSend&) = delete;
    cResourceProviderModuleSend& operator=(const cResourceProviderModuleSend&) = delete;
    virtual ~cResourceProviderModuleSend();

    /// Replaces the data with the whole content of file.
    void loadFile(const kio::cFileInfo& file);
    /// "ResourceProviderModule".
    [[nodiscard]] static const char* type() noexcept { return "ResourceProviderModule"; }

    /// Writes and emits the next part; nothing once canceled.
    virtual void sendPart(const kstd::cAsciiString& docId);
    [[nodiscard]] virtual bool isFinished();
    [[nodiscard]] virtual bool isCanceled() { return mbCanceled; }
    virtual void cancel() { mbCanceled = true; }
    /// Sent bytes x 100 / file size; an empty file: 100 once its part went out.
    [[nodiscard]] virtual std::uint32_t progress();
    /// CRC-16/ARC of the file, zero-extended.
    [[nodiscard]] virtual std::uint64_t checksum() { return mui64FileCrc; }

    [[nodiscard]] const kstd::cAsciiString& identifier() const noexcept { return msIdentifier; }
    [[nodiscard]] const kstd::cAsciiString& transferType() const noexcept {
        return msTransferType;
    }

private:
    /// The next part's data window: offset, length and the last-part flag.
    void prepareDataPart(std::uint32_t& offset, std::uint32_t& length, bool& last);

    kstd::cAsciiString msIdentifier;
    kstd::cAsciiString msType;
    kstd::cAsciiString msTransferType;
    bool mbCanceled = false;
    std::uint32_t muiSentBytes = 0;
    std::uint32_t muiPartsSent = 0;
    std::uint32_t muiDataBlockSize = 0;
    cByteArray mData;
    kio::cFileInfo mFile;
    std::uint64_t mui64FileCrc = 0;
};
