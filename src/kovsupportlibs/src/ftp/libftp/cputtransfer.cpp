// The upload of local files: opening them and queueing views of their contents.
#include "cputtransfer.h"

#include "cftpexceptions.h"
#include "kov_core/io/cfile.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

cPutTransfer::cPutTransfer(kstd::tAutoPtr<kce::cNetAbstractAddress> address,
                           const kstd::cAsciiString& user, const kstd::cAsciiString& password)
    : cFTPTxTransfer(address, user, password, nullptr) {}

cPutTransfer::~cPutTransfer() { mFiles.clear(); }

void cPutTransfer::addFile(const kucs::cString& path) {
    const kucs::cString name = kio::cFileInfo(path).fileName();
    auto file = std::make_unique<kio::cFile>(path, kio::OpenRead, kio::CreateNone,
                                             kio::WriteAppend);
    const std::uint64_t size = file->size(true);
    if (size > UINT32_MAX)
        cFTPExceptions::throwFileTooLarge(path);
    putFile(kce::cNetAbstractConnection::tByteView(*file, 0, static_cast<unsigned int>(size)),
            name);
    mFiles.push_back(std::move(file));
}
