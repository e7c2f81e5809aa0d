// kdoc::cDocData: the data half of one open document: its data model and form arguments,
// description and unique id, project information, script location, resource search folders
// and the registry of the resources the document script announces for the device.
#pragma once

#include "cdocbuffers.h"
#include "ckslresourcedata.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <cstdint>
#include <memory>
#include <vector>

class cAbstractVM;
namespace kio {
class cFileInfo;
}
namespace kmva {
class cDVAbstractDataViewMgr;
}
namespace ksl {
class cAbstractObject;
}
namespace kucs {
class cLILocale;
}

namespace kdoc {

/// When and by whom a document was created: local date and time, user and host.
struct cCreationStamp {
    unsigned int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    kucs::cString user, host;

    /// The local date and time now, the login name (cPlatform::userName) and the host name.
    [[nodiscard]] static cCreationStamp now();
};

/// Owns its model (a sub-model of the manager model), argument list, nodes and resource
/// records. The registry holds at most one record per name, in registration order; a
/// re-registered name moves to the end. Main work queue only.
class cDocData {
public:
    using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// Emitted by setProjectInfo; emitting with no slot connected is allowed.
    krmi::localSignal0<piVoid> sigProjectInfoChanged;

    /// The document of name under managerModel, created now by the current user.
    cDocData(const kstd::cAsciiString& name, kmva::cDMDataModel& managerModel,
             const kucs::cString& dbRoot, kucs::cLILocale* locale,
             kmva::cDVAbstractDataViewMgr* viewMgr);
    /// The same with a given creation stamp. A null locale leaves the description
    /// untranslated.
    cDocData(const kstd::cAsciiString& name, kmva::cDMDataModel& managerModel,
             const kucs::cString& dbRoot, kucs::cLILocale* locale,
             kmva::cDVAbstractDataViewMgr* viewMgr, const cCreationStamp& stamp);
    cDocData(const cDocData&) = delete;
    cDocData& operator=(const cDocData&) = delete;
    virtual ~cDocData();

    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    /// "month/day/year/hour/minute/second/user/host/name" of the creation.
    [[nodiscard]] const kstd::cAsciiString& uniqueId() const noexcept { return mUniqueId; }
    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    /// "DocMgr." followed by the model name.
    [[nodiscard]] kstd::cAsciiString modelPath() const;
    [[nodiscard]] kmva::cDVDataViewArgList& argList() noexcept { return mArgList; }
    [[nodiscard]] const kucs::cString& dbRoot() const noexcept { return mDBRoot; }
    /// The value of node "sDescription".
    [[nodiscard]] kucs::cString description() const;
    [[nodiscard]] const kucs::cString& projectFile() const noexcept { return mProjectFile; }
    [[nodiscard]] tBytes exportFlags() const { return mExportFlags; }
    /// Stores both, emits sigProjectInfoChanged and enables "exportProjectAgain" exactly
    /// when file is not empty.
    void setProjectInfo(const kucs::cString& file, const tBytes& flags);
    void setScriptLocation(const kucs::cString& folder, const kucs::cString& file);
    [[nodiscard]] const kucs::cString& scriptPath() const noexcept { return mScriptPath; }
    [[nodiscard]] const kucs::cString& scriptFile() const noexcept { return mScriptFile; }
    /// The device name of the script folder's parent "dn.<name>" component, database
    /// escapes undone; "unknown" for a folder of fewer than two components, empty without
    /// a "dn" key.
    [[nodiscard]] kucs::cString docScriptName() const;
    /// The chip a definition file at path names, for titles: the values of its folders'
    /// "mn" (maker), "dn" (device) and "pk" (package) keys at the start of a dot-separated
    /// word, database escapes undone, joined by blanks ("Acme AF29L010 DIP32"); the file's
    /// base name when it names none. The folders of root (the database's) do not count
    /// when path is below it.
    [[nodiscard]] static kucs::cString chipTitleOf(const kucs::cString& path,
                                                   const kucs::cString& root = kucs::cString());
    [[nodiscard]] const kucs::cString& providerModulePath() const noexcept {
        return mProviderModulePath;
    }
    [[nodiscard]] kio::cSearchPaths& searchPaths() noexcept { return mSearchPaths; }
    /// The control models of the document's buffers.
    [[nodiscard]] cDocBuffers& buffers() noexcept { return mBuffers; }
    [[nodiscard]] kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>&
    exportProjectAgain() noexcept {
        return mExportProjectAgain;
    }

    /// Registers record, deleting an earlier record of the same name.
    void addResource(kstd::tAutoPtr<cKslResourceData> record);
    /// Whether a record of name exists; index is its position (0 when none).
    [[nodiscard]] bool findResource(const kstd::cAsciiString& name, unsigned int& index) const;
    /// The record of name; kstd::cRuntimeException "Resource "name" not found." otherwise.
    [[nodiscard]] cKslResourceData* resource(const kstd::cAsciiString& name) const;
    [[nodiscard]] std::size_t resourceCount() const noexcept { return mResources.size(); }
    [[nodiscard]] const cKslResourceData& resourceAt(std::size_t i) const { return *mResources[i]; }
    /// Full path of the record's file, sought in the search folders, then the script
    /// folder and, for provider modules, the provider-module folder; throws "Resource
    /// file (...) not found!" when no folder holds it.
    [[nodiscard]] kucs::cString resourceFilePath(const cKslResourceData& record) const;
    /// bytes = the whole file at info's full path; file errors pass.
    static void readFile(const kio::cFileInfo& info, tBytes& bytes);
    /// The buffer behind a physical or logical buffer script object; throws "No physical
    /// or logical buffer object." for any other object.
    [[nodiscard]] static cAbstractVM& bufferOf(ksl::cAbstractObject& object);
    /// CRC-16/ARC of the buffer from address 0 to its last mapped address.
    [[nodiscard]] static std::uint64_t crc16(cAbstractVM& buffer);
    /// CRC-16/ARC of a file or buffer resource; parameters and invalid kinds throw.
    [[nodiscard]] std::uint64_t rsCheckSumCRC16(const kstd::cAsciiString& name) const;
    /// The checksum the resource's sender reports; buffers and invalid kinds throw.
    [[nodiscard]] std::uint64_t rsCheckSum(const kstd::cAsciiString& name) const;

    /// The unique id of stamp and name.
    [[nodiscard]] static kstd::cAsciiString makeUniqueId(const cCreationStamp& stamp,
                                                         const kstd::cAsciiString& name);

private:
    kstd::cAsciiString mName;
    kstd::cAsciiString mUniqueId;
    kucs::cString mProjectFile;
    tBytes mExportFlags;
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> mDescription;
    kucs::cString mScriptPath;
    kucs::cString mScriptFile;
    kmva::cDMDataModel mModel;
    kmva::cDVDataViewArgList mArgList;
    kucs::cString mDBRoot;
    kucs::cLILocale* mpLocale;
    std::vector<std::unique_ptr<cKslResourceData>> mResources;
    kucs::cString mProviderModulePath;
    kio::cSearchPaths mSearchPaths;
    cDocBuffers mBuffers;
    kmva::tGenericNode<piVoid, kmva::cBasicModelProperties> mExportProjectAgain;
};

} // namespace kdoc
