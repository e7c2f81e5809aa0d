// The folders of the document manager's file dialogs and the dialog run that uses them.
#include "mod_lcdocumentmgr/docmgr/cdialogfolders.h"

#include "kov_core/io/cfileinfo.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/casciistring.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvform.h"

#include <array>
#include <string>

namespace kdoc {

namespace {

using tFolderText = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;

constexpr std::array<std::string_view, 2> cFolderKinds = {cBufferFiles, cProjectFiles};

/// The folders, in the order of cFolderKinds.
std::array<kucs::cString, cFolderKinds.size()>& folders() {
    static std::array<kucs::cString, cFolderKinds.size()> known;
    return known;
}

/// The place of kind in cFolderKinds, or its size for an unknown kind.
std::size_t folderPlace(std::string_view kind) {
    std::size_t place = 0;
    while (place < cFolderKinds.size() && cFolderKinds[place] != kind)
        ++place;
    return place;
}

kstd::cAsciiString folderLabel(std::string_view kind) {
    return kstd::cAsciiString((std::string(kind) + "Folder").c_str());
}

} // namespace

kucs::cString dialogFolder(std::string_view kind) {
    const std::size_t place = folderPlace(kind);
    return place < cFolderKinds.size() ? folders()[place] : kucs::cString();
}

void rememberDialogFolder(std::string_view kind, const kucs::cString& file) {
    const std::size_t place = folderPlace(kind);
    if (place < cFolderKinds.size() && file.length() != 0)
        folders()[place] = kio::cFileInfo(file).path();
}

bool execFileDialog(unsigned int dialog, std::string_view kind, kmva::cDMDataModel& data) {
    tFolderText& start = data.codNode<tFolderText>("sDirectory", kmva::cDMDataModel::CodReuse);
    start = dialogFolder(kind);
    kmva::cDVForm form;
    form.loadStdDialog(dialog);
    form.setParameter("data", data);
    if (form.exec() == 0)
        return false;
    const tFolderText& chosen =
        data.codNode<tFolderText>("sFileName", kmva::cDMDataModel::CodReuse);
    rememberDialogFolder(kind, chosen.value());
    return true;
}

void storeDialogFolders(ksa::cAbstractSerializer& s) {
    for (std::size_t i = 0; i < cFolderKinds.size(); ++i)
        if (folders()[i].length() != 0)
            s.newLabel(folderLabel(cFolderKinds[i])).store(folders()[i]);
}

void loadDialogFolders(ksa::cAbstractDeserializer& d) {
    for (std::size_t i = 0; i < cFolderKinds.size(); ++i)
        if (d.tryFindLabel(folderLabel(cFolderKinds[i]))) {
            kucs::cString folder;
            d.load(folder);
            folders()[i] = folder;
        }
}

} // namespace kdoc
