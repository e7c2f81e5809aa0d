// The document manager's file dialogs: the standard open and save dialogs, started in the
// folder last used for the kind of file they ask for (buffer images, projects), which the
// document manager keeps with its settings.
#pragma once

#include "kov_core/ucs/cstring.h"

#include <string_view>

namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
} // namespace ksa
namespace kmva {
class cDMDataModel;
}

namespace kdoc {

/// The kinds of files the document manager's dialogs ask for.
inline constexpr std::string_view cBufferFiles = "Buffer";
inline constexpr std::string_view cProjectFiles = "Project";

/// The folder last chosen in a dialog for kind, empty before the first. Main work queue only.
[[nodiscard]] kucs::cString dialogFolder(std::string_view kind);
/// Remembers the folder of file (an absolute path) for kind.
void rememberDialogFolder(std::string_view kind, const kucs::cString& file);

/// Runs standard dialog (10 open, 11 save) on data, the model its nodes "sFileName",
/// "sFileFilter", "sCaption" and "iFilterIndex" are exchanged in. It starts in the folder of
/// kind ("sDirectory"); a file name with a folder of its own starts there. After a choice
/// the chosen file's folder is remembered for kind. True when a file was chosen.
bool execFileDialog(unsigned int dialog, std::string_view kind, kmva::cDMDataModel& data);

/// Writes the remembered folders, one label "<kind>Folder" each.
void storeDialogFolders(ksa::cAbstractSerializer& s);
/// Reads the folders storeDialogFolders wrote; missing labels leave their kinds as they are.
void loadDialogFolders(ksa::cAbstractDeserializer& d);

} // namespace kdoc
