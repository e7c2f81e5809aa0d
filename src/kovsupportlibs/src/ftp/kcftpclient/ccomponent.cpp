// The FTP client component.
#include "ccomponent.h"

#include "ftp/libftp/cftptxtransfer.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/cabstractexception.h"

#include <vector>

namespace ksa {

// The file list of "putFiles" crosses the slot layer as its count followed by the paths.

cAbstractSerializer& operator>>(const kstd::tVector<kucs::cString>& list, cAbstractSerializer& s) {
    s.store(list.size());
    for (unsigned int i = 0; i < list.size(); ++i)
        list.at(i) >> s;
    return s;
}

cAbstractDeserializer& operator<<(kstd::tVector<kucs::cString>& list, cAbstractDeserializer& d) {
    unsigned int n = 0;
    n << d;
    for (unsigned int i = 0; i < n; ++i) {
        kucs::cString path;
        path << d;
        list.append(path);
    }
    return d;
}

} // namespace ksa

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame) {
    moduleInfo().setName("FTPClient");
    moduleInfo().setDescription("FTP Client implementation.");
    moduleInfo().setAuthor("Kov");
    krmi::cDirectSlotCall4<cComponent, piVoid, const kucs::cString&, const kucs::cString&,
                           const kucs::cString&, kstd::tVector<kucs::cString>>(
        *this, &cComponent::putFiles)
        .exportSlot("putFiles", "Adds a list of files to transfer.");
    krmi::cDirectSlotCall0<cComponent, bool>(*this, &cComponent::isFinished)
        .exportSlot("isFinished", "Returns true when transfers are finished.");
    krmi::cDirectSlotCall0<cComponent, std::int64_t>(*this, &cComponent::progress)
        .exportSlot("progress", "Returns the over all percentual progress.");
    krmi::cDirectSlotCall0<cComponent, kucs::cString>(*this, &cComponent::currentFileName)
        .exportSlot("currentFileName", "Returns the name of current file.");
    krmi::cDirectSlotCall1<cComponent, bool, const kucs::cString&>(
        *this, &cComponent::isServiceAvailable)
        .exportSlot("isServiceAvailable", "");
}

cComponent::~cComponent() { mUploader.drop(); }

piVoid cComponent::putFiles(const kucs::cString& host, const kucs::cString& user,
                            const kucs::cString& password, kstd::tVector<kucs::cString> files) {
    std::vector<kucs::cString> paths;
    paths.reserve(files.size());
    for (unsigned int i = 0; i < files.size(); ++i)
        paths.push_back(files.at(i));
    mUploader.put(host, user, password, paths);
    return {};
}

bool cComponent::isFinished() { return progress() == 100; }

std::int64_t cComponent::progress() {
    mCurrentFile = kucs::cString();
    return mUploader.progress(&mCurrentFile);
}

kucs::cString cComponent::currentFileName() {
    (void)progress();
    return mCurrentFile;
}

bool cComponent::isServiceAvailable(const kucs::cString& host) {
    try {
        return cFTPTxTransfer::isServiceAvailable(cFTPUploader::serverAddress(host));
    } catch (const kstd::cAbstractException&) {
        return false;
    }
}
