// The folders of the file dialogs by kind of file, and the dialog run that uses them.
#include "mva2/kov_mva/view/cdvfiledialogfolders.h"

#include "kov_core/io/cfileinfo.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/casciistring.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvform.h"

#include <functional>
#include <map>
#include <string>

namespace kmva {

namespace {

using tFolderText = tGenericNode<kucs::cString, cIndexModelProperties>;

/// The folders by kind.
std::map<std::string, kucs::cString, std::less<>>& dialogFolders() {
    static std::map<std::string, kucs::cString, std::less<>> known;
    return known;
}

kstd::cAsciiString folderLabel(std::string_view kind) {
    return kstd::cAsciiString((std::string(kind) + "Folder").c_str());
}

} // namespace

kucs::cString fileDialogFolder(std::string_view kind) {
    const auto found = dialogFolders().find(kind);
    return found != dialogFolders().end() ? found->second : kucs::cString();
}

void rememberFileDialogFolder(std::string_view kind, const kucs::cString& file) {
    if (file.length() != 0)
        dialogFolders()[std::string(kind)] = kio::cFileInfo(file).path();
}

bool execFileDialog(unsigned int dialog, std::string_view kind, cDMDataModel& data) {
    // A folder that has gone since leaves the dialog its own start.
    kucs::cString folder = fileDialogFolder(kind);
    if (folder.length() != 0 &&
        !kio::cFileInfo(folder).exists(true, nullptr, kio::cFileInfoFlags::LastWrite))
        folder = kucs::cString();
    data.codNode<tFolderText>("sDirectory", cDMDataModel::CodReuse) = folder;
    cDVForm form;
    form.loadStdDialog(dialog);
    form.setParameter("data", data);
    if (form.exec() == 0)
        return false;
    rememberFileDialogFolder(kind,
                             data.codNode<tFolderText>("sFileName", cDMDataModel::CodReuse).value());
    return true;
}

void storeFileDialogFolders(ksa::cAbstractSerializer& s,
                            std::initializer_list<std::string_view> kinds) {
    for (const std::string_view kind : kinds) {
        const auto found = dialogFolders().find(kind);
        if (found != dialogFolders().end())
            s.newLabel(folderLabel(kind)).store(found->second);
    }
}

void loadFileDialogFolders(ksa::cAbstractDeserializer& d,
                           std::initializer_list<std::string_view> kinds) {
    for (const std::string_view kind : kinds)
        if (d.tryFindLabel(folderLabel(kind))) {
            kucs::cString folder;
            d.load(folder);
            dialogFolders()[std::string(kind)] = folder;
        }
}

} // namespace kmva
