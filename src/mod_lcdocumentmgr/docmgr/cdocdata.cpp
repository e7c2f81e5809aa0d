// The document data: construction with the unique id and description, the script name of
// the script folder, the resource registry with its file lookup and the checksums.
#include "cdocdata.h"

#include "cdochubexceptions.h"
#include "docmgrdebug.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/cpath.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistringtokenizer.h"
#include "kov_core/std/casciistringtokenizercontext.h"
#include "kov_core/std/cdatetime.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/clitranslationscanner.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/core/vmmtypenames.h"
#include "mod_lcdocumentmgr/hostjobctrl/ccrc16.h"
#include "mod_lcdocumentmgr/hostjobctrl/cjobctrlexceptions.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcebuffersend.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcefilesend.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourceparamsend.h"
#include "mod_lcdocumentmgr/hostjobctrl/sharedresourcehandler/cresourceprovidermodulesend.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace kdoc {

namespace {

constexpr const char* cDocDataUnit = "mod_lcdocumentmgr/cdocdata";
constexpr unsigned int cDnKey = 100;

/// The message key filled with the stamp's eight values in order.
kucs::cLIMessage stampMessage(const char* key, const cCreationStamp& s) {
    kucs::cLIMessage m;
    m << key << s.month << s.day << s.year << s.hour << s.minute << s.second << s.user << s.host;
    return m;
}

/// The stamp's local date and time, "yyyy-mm-dd hh:mm:ss".
kstd::cAsciiString stampText(const cCreationStamp& s) {
    char text[64];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", s.year, s.month, s.day,
                  s.hour, s.minute, s.second);
    return text;
}

/// Every occurrence of from in text replaced by to, left to right.
void replaceAll(kstd::cAsciiString& text, const char* from, unsigned int fromLength, const char* to,
                unsigned int toLength) {
    text.replace(from, fromLength, to, toLength, 0);
}

/// The database's escapes in a folder name's value, undone in this order.
void undoEscapes(kstd::cAsciiString& value) {
    replaceAll(value, "__", 2, "...", 3);
    replaceAll(value, "^^", 2, "/", 1);
    replaceAll(value, "_", 1, " ", 1);
    replaceAll(value, "^", 1, ".", 1);
}

/// Whether name, appended to a folder, stays inside it: relative, without drive letter, and
/// no ".." climbing above its start.
bool staysInside(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' ||
        (name.size() >= 2 && name[1] == ':'))
        return false;
    int level = 0;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part == "..") {
            if (--level < 0)
                return false;
        } else if (!part.empty() && part != ".") {
            ++level;
        }
        start = end + 1;
    }
    return true;
}

/// Whether the canonical form of path lies inside the canonical folder.
bool liesIn(const kucs::cString& path, const kucs::cString& folder) {
    const std::string p = kucs::cLITranslationScanner::canonicalPath(path).ascii('?').c_str();
    std::string f = kucs::cLITranslationScanner::canonicalPath(folder).ascii('?').c_str();
    if (f.empty() || f.back() != '/')
        f += '/';
    return p.compare(0, f.size(), f) == 0;
}

} // namespace

cCreationStamp cCreationStamp::now() {
    const kstd::cDateTime now;
    const kstd::cDate date = now.localDate();
    const kstd::cTime time = now.localTime();
    cCreationStamp s;
    s.month = date.month();
    s.day = date.day();
    s.year = date.year();
    s.hour = time.hour();
    s.minute = time.minutes();
    s.second = time.sec();
    s.user = kucs::cString(kpi::cPlatform::userName(), '?');
    s.host = kucs::cString(kpi::cPlatform::hostname(), '?');
    return s;
}

cDocData::cDocData(const kstd::cAsciiString& name, kmva::cDMDataModel& managerModel,
                   const kucs::cString& dbRoot, kucs::cLILocale* locale,
                   kmva::cDVAbstractDataViewMgr* viewMgr)
    : cDocData(name, managerModel, dbRoot, locale, viewMgr, cCreationStamp::now()) {}

cDocData::cDocData(const kstd::cAsciiString& name, kmva::cDMDataModel& managerModel,
                   const kucs::cString& dbRoot, kucs::cLILocale* locale,
                   kmva::cDVAbstractDataViewMgr* viewMgr, const cCreationStamp& stamp)
    : mName(name), mDescription("sDescription"), mModel(name, managerModel, nullptr),
      mDBRoot(dbRoot), mpLocale(locale), mBuffers(mModel, viewMgr, locale),
      mExportProjectAgain("exportProjectAgain") {
    mModel.addNode(mDescription);
    mModel.addNode(mExportProjectAgain);
    mExportProjectAgain.properties().setEnabled(false);
    sigProjectInfoChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);

    mUniqueId = makeUniqueId(stamp, mName);
    const kucs::cLIMessage created =
        kucs::cLIMessage() << "$KTR$Created at %time% by %user% on %hostname%."
                           << stampText(stamp) << stamp.user << stamp.host;
    kucs::cString description;
    if (mpLocale)
        mpLocale->translate(created, description, nullptr);
    else
        created.untranslated(description);
    mDescription = description;
    mArgList.setParameter("thisDocument", mModel);
}

cDocData::~cDocData() = default;

kstd::cAsciiString cDocData::makeUniqueId(const cCreationStamp& stamp,
                                          const kstd::cAsciiString& name) {
    kstd::cAsciiString id;
    stampMessage("$KTR$%month%/%day%/%year%/%h%/%m%/%s%/%user%/%hostname%", stamp).untranslated(id);
    id += "/";
    id += name;
    return id;
}

kstd::cAsciiString cDocData::modelPath() const {
    kstd::cAsciiString path("DocMgr.");
    path += mModel.name();
    return path;
}

kucs::cString cDocData::description() const { return mDescription.value(); }

void cDocData::setProjectInfo(const kucs::cString& file, const tBytes& flags) {
    mProjectFile = file;
    mExportFlags = flags;
    sigProjectInfoChanged();
    mExportProjectAgain.properties().setEnabled(file.length() != 0);
}

void cDocData::setScriptLocation(const kucs::cString& folder, const kucs::cString& file) {
    mScriptPath = folder;
    mScriptFile = file;
}

kucs::cString cDocData::docScriptName() const {
    const kio::cPath path(mScriptPath, true);
    unsigned int count = 0;
    while (path.getPart(count).length() != 0)
        ++count;
    if (count < 2)
        return "unknown";
    const kstd::cAsciiString folder = path.getPart(count - 2).ascii('?');
    kstd::cAsciiStringTokenizerContext context;
    context.addSeparator(".");
    context.addKey("dn", cDnKey);
    kstd::cAsciiStringTokenizer tokenizer(folder);
    tokenizer.setContext(context);
    kstd::cAsciiString token, name;
    unsigned int id = 0;
    while (tokenizer.getNextToken(token, id))
        if (id == cDnKey) {
            if (tokenizer.getNextToken(token, id) && id != cDnKey)
                name = token;
            break;
        }
    undoEscapes(name);
    return kucs::cString(name, '?');
}

kucs::cString cDocData::chipTitleOf(const kucs::cString& path, const kucs::cString& root) {
    const kio::cPath parts(path, true);
    unsigned int count = 0;
    while (parts.getPart(count).length() != 0)
        ++count;
    // The folders of the root name no chip: they are passed over when the path is below it.
    unsigned int first = 0;
    if (root.length() != 0) {
        const kio::cPath rootParts(root, true);
        while (rootParts.getPart(first).length() != 0 &&
               rootParts.getPart(first) == parts.getPart(first))
            ++first;
        if (rootParts.getPart(first).length() != 0)
            first = 0;
    }
    // Maker, device and package: a dot-separated word that begins with "mn", "dn" or "pk"
    // holds the value after the key, or the next word when it is the key alone; a later
    // folder's key replaces an earlier one's.
    const char* const keys[3] = {"mn", "dn", "pk"};
    kstd::cAsciiString values[3];
    for (unsigned int i = first; i < count; ++i) {
        const std::string part = parts.getPart(i).ascii('?').c_str();
        std::vector<std::string> words;
        for (std::size_t at = 0;;) {
            const std::size_t dot = part.find('.', at);
            words.push_back(part.substr(at, dot == std::string::npos ? dot : dot - at));
            if (dot == std::string::npos)
                break;
            at = dot + 1;
        }
        for (std::size_t w = 0; w < words.size(); ++w) {
            for (unsigned int slot = 0; slot < 3; ++slot) {
                if (words[w].compare(0, 2, keys[slot]) != 0)
                    continue;
                std::string text = words[w].substr(2);
                if (text.empty() && w + 1 < words.size())
                    text = words[++w];
                kstd::cAsciiString value(text.c_str());
                undoEscapes(value);
                values[slot] = value;
                break;
            }
        }
    }
    kstd::cAsciiString title;
    for (const kstd::cAsciiString& value : values) {
        if (value.length() == 0)
            continue;
        if (title.length() != 0)
            title += " ";
        title += value;
    }
    if (title.length() != 0)
        return kucs::cString(title, '?');
    return kio::cFileInfo(path).fileBaseName();
}

void cDocData::addResource(kstd::tAutoPtr<cKslResourceData> record) {
    unsigned int index = 0;
    if (findResource(record->name(), index))
        mResources.erase(mResources.begin() + index);
    mResources.emplace_back(record.release());
}

bool cDocData::findResource(const kstd::cAsciiString& name, unsigned int& index) const {
    for (std::size_t i = 0; i < mResources.size(); ++i)
        if (mResources[i]->name() == name) {
            index = static_cast<unsigned int>(i);
            return true;
        }
    index = 0;
    return false;
}

cKslResourceData* cDocData::resource(const kstd::cAsciiString& name) const {
    unsigned int index = 0;
    if (!findResource(name, index))
        cDocHubExceptions::throwResourceNotFound(name);
    return mResources[index].get();
}

kucs::cString cDocData::resourceFilePath(const cKslResourceData& record) const {
    kio::cSearchPaths paths(mSearchPaths);
    paths.addPath(mScriptPath);
    if (record.kind() == cKslResourceData::ProviderModule)
        paths.addPath(mProviderModulePath);
    const kucs::cString fileName = record.fileName();
    debugLine(cDocDataUnit, __LINE__, "Searching for file: ", fileName.ascii('?'));
    for (unsigned int i = 0; i < paths.size(); ++i)
        debugLine(cDocDataUnit, __LINE__, "Searching in path: ", paths[i].ascii('?'));
    // A resource file never comes from outside the search folders: no absolute name, no
    // climbing out, and no link that leads out of the folder it was found in.
    if (!staysInside(fileName.ascii('?').c_str()))
        cDocHubExceptions::throwResourceFileOutside(record.name(), fileName);
    const kucs::cString found = paths.tryFindFile(fileName, kio::cSearchPaths::File);
    if (found.length() == 0)
        cDocHubExceptions::throwResourceFileNotFound(record.name(), fileName);
    for (unsigned int i = 0; i < paths.size(); ++i)
        if (liesIn(found, paths[i]))
            return found;
    cDocHubExceptions::throwResourceFileOutside(record.name(), fileName);
}

void cDocData::readFile(const kio::cFileInfo& info, tBytes& bytes) {
    bytes.clear();
    readResourceFile(info.fullPath(), bytes);
}

cAbstractVM& cDocData::bufferOf(ksl::cAbstractObject& object) {
    // A buffer script object is bound to its buffer node; the node's type tells the kind.
    if (cAbstractKVSObject* kvs = object.isKVSObject())
        if (kmva::cAbstractNodeUI* node = kvs->hasModel()) {
            if (auto* p =
                    dynamic_cast<kmva::tGenericNode<cVMMPhysical, kmva::cBasicModelProperties>*>(
                        node))
                return p->object();
            if (auto* l =
                    dynamic_cast<kmva::tGenericNode<cVMMLogical, kmva::cBasicModelProperties>*>(
                        node))
                return l->object();
        }
    cDocHubExceptions::throwNoBufferObject(object.type().name());
}

std::uint64_t cDocData::crc16(cAbstractVM& buffer) { return bufferChecksum(buffer); }

std::uint64_t cDocData::rsCheckSumCRC16(const kstd::cAsciiString& name) const {
    const cKslResourceData& record = *resource(name);
    switch (record.kind()) {
    case cKslResourceData::Invalid:
        cDocHubExceptions::throwInvalidResourceType(name);
    case cKslResourceData::ProviderModule:
    case cKslResourceData::File: {
        tBytes bytes;
        readFile(kio::cFileInfo(resourceFilePath(record)), bytes);
        const std::uint64_t crc =
            cCrc16().update(bytes.length() != 0 ? bytes.data() : nullptr, bytes.length());
        debugLine(cDocDataUnit, __LINE__, "rsCheckSumCRC16 File: ", crc);
        return crc;
    }
    case cKslResourceData::Buffer: {
        if (!record.object())
            kstd::cSTDExceptions::throwAssertionFailed("record.object()", __FILE_NAME__, __LINE__);
        const std::uint64_t crc = crc16(bufferOf(*record.object()));
        debugLine(cDocDataUnit, __LINE__, "rsCheckSumCRC16 Buffer: ", crc);
        return crc;
    }
    case cKslResourceData::Param:
        debugLine(cDocDataUnit, __LINE__, "Can not calculate checksum CRC16 for Param resource ",
                  name);
        cDocHubExceptions::throwNoCrc16ForParam(name);
    default:
        debugLine(cDocDataUnit, __LINE__,
                  "Unknown resource type. Can not calculate checksum CRC16.");
        cDocHubExceptions::throwUnknownResourceType(true);
    }
}

std::uint64_t cDocData::rsCheckSum(const kstd::cAsciiString& name) const {
    const cKslResourceData& record = *resource(name);
    switch (record.kind()) {
    case cKslResourceData::Invalid:
        cDocHubExceptions::throwInvalidResourceType(name);
    case cKslResourceData::ProviderModule:
        return cResourceProviderModuleSend(record.name(), kio::cFileInfo(resourceFilePath(record)),
                                           1)
            .checksum();
    case cKslResourceData::File: {
        const kucs::cString path = resourceFilePath(record);
        kstd::tSharedObject<tBytes> bytes(new tBytes);
        readFile(kio::cFileInfo(path), *bytes);
        cResourceFileSend sender(record.name(), 0, bytes, path, 1);
        return sender.checksum();
    }
    case cKslResourceData::Buffer:
        debugLine(cDocDataUnit, __LINE__, "Can not calculate checksum  for buffer resource ", name);
        cDocHubExceptions::throwNoChecksumForBuffer(name);
    case cKslResourceData::Param: {
        if (!record.object())
            kstd::cSTDExceptions::throwAssertionFailed("record.object()", __FILE_NAME__, __LINE__);
        ksa::cSerializeBinary s;
        record.object()->serialize(s, 5, 0);
        tBytes bytes;
        s.swapData(bytes);
        cResourceParamSend sender(record.name(), 0, bytes, 1);
        return sender.checksum();
    }
    default:
        debugLine(cDocDataUnit, __LINE__, "Unknown resource type. Can not calculate checksum.");
        cDocHubExceptions::throwUnknownResourceType(false);
    }
}

} // namespace kdoc
