// The standard file dialogs run for a kind of file (buffer images, projects, serial-number
// files, ...): each starts in the folder last used for its kind, which the components that
// run them keep with their settings.
#pragma once

#include "kov_core/ucs/cstring.h"

#include <initializer_list>
#include <string_view>

namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
} // namespace ksa

namespace kmva {

class cDMDataModel;

/// The folder last chosen in a file dialog for kind, empty before the first. Main work queue
/// only.
[[nodiscard]] kucs::cString fileDialogFolder(std::string_view kind);
/// Remembers the folder of file (a path with its folder) for kind; an empty file changes
/// nothing.
void rememberFileDialogFolder(std::string_view kind, const kucs::cString& file);

/// Runs standard dialog (10 open, 11 save) on data, the model its nodes "sFileName",
/// "sFileFilter", "sCaption" and "iFilterIndex" are exchanged in. It starts in the folder of
/// kind ("sDirectory") while that exists; a file name with a folder of its own starts there. After a choice the
/// chosen file's folder is remembered for kind. True when a file was chosen.
bool execFileDialog(unsigned int dialog, std::string_view kind, cDMDataModel& data);

/// Writes the folders of kinds that are known, one label "<kind>Folder" each.
void storeFileDialogFolders(ksa::cAbstractSerializer& s,
                            std::initializer_list<std::string_view> kinds);
/// Reads the folders of kinds that storeFileDialogFolders wrote; a missing label leaves its
/// kind as it is.
void loadFileDialogFolders(ksa::cAbstractDeserializer& d,
                           std::initializer_list<std::string_view> kinds);

} // namespace kmva
