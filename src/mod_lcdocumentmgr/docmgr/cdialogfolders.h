// The kinds of files the document manager's file dialogs ask for: each starts in the folder
// last used for its kind (kmva::execFileDialog), which the document manager keeps with its
// settings.
#pragma once

#include "mva2/kov_mva/view/cdvfiledialogfolders.h"

#include <string_view>

namespace kdoc {

/// Buffer images: the buffers' load, patch and save-as dialogs.
inline constexpr std::string_view cBufferFiles = "Buffer";
/// Project files: the export and import dialogs.
inline constexpr std::string_view cProjectFiles = "Project";

} // namespace kdoc
