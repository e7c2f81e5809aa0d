// The table of buffer file formats, the one place that knows them all: the index buffers,
// dialogs and project files store, the names and extensions of kovbufconv, the dialogs'
// filter text, automatic selection and the factory of the format objects. A new format is
// its class (one file pair) and one row in vmmfileformats.cpp.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "lib_vmmfilesupport/vmmfilesupportbase.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kucs {
class cString;
}

/// One row of the format table. The file pattern ("*.hex") is the format object's filter().
struct cVMMFileFormat {
    /// The format index buffers, dialogs and project files store: the row's place, from 1.
    std::uint32_t index;
    /// kovbufconv's name of the format ("hex").
    std::string_view name;
    /// What the name stands for in kovbufconv's usage ("Intel"); empty for nothing.
    std::string_view note;
    /// The label in the file dialogs' filter ("Intel Hex"); empty: the dialogs do not offer
    /// the format.
    std::string_view title;
    /// Extensions besides the filter's by which kovbufconv knows the format, lower case,
    /// blank-separated ("ihex").
    std::string_view aliases;
    /// Whether automatic selection asks the format's probe.
    bool probed;
    /// A new object of the format: its reader and writer.
    kstd::tAutoPtr<cVMMAbstractFile> (*create)();

    /// The extension of the format's filter without '*' and '.', in lower case ("hex").
    [[nodiscard]] std::string extension() const;
};

/// The formats in index order.
[[nodiscard]] std::span<const cVMMFileFormat> vmmFileFormats() noexcept;

/// The format of index, null for 0 and for indexes past the table.
[[nodiscard]] const cVMMFileFormat* vmmFileFormatOf(std::uint32_t index) noexcept;

/// The format kovbufconv names name, else null.
[[nodiscard]] const cVMMFileFormat* vmmFileFormatNamed(std::string_view name) noexcept;

/// The format whose filter has extension (lower case, without the dot) or, withAliases,
/// which has it among its aliases; else null. Cost: one format object per row.
[[nodiscard]] const cVMMFileFormat* vmmFileFormatByExtension(std::string_view extension,
                                                             bool withAliases);

/// The first probed format, in index order, whose probe accepts data; else null.
[[nodiscard]] const cVMMFileFormat* vmmFileFormatByContent(const cVMMFileData& data);

/// The format of a file to read, the rule the job and kovbufconv share: the format its
/// extension names (lower case, aliases too), else the first probed format whose probe
/// accepts its content; null for a file of no known kind (an empty one too), which is not
/// read as binary. Reading the content throws the file layer's error when it cannot be opened.
[[nodiscard]] const cVMMFileFormat* vmmInputFileFormat(const kucs::cString& fileName);

/// The extensions by which vmmInputFileFormat knows the formats that load, for a message:
/// ".bin, .hex, .ihex, .mhx, ...".
[[nodiscard]] std::string vmmLoadExtensionsText();

/// The filter text of the buffer file dialogs: "All files (*.*)", then "; <title>
/// (<filter>)" for the formats in index order up to the first without a title, so that a
/// filter's place in the text is its format index.
[[nodiscard]] std::string vmmFileDialogFilter();

/// The index of the row whose objects have the type of format, 0 for none.
[[nodiscard]] std::uint32_t vmmFileFormatIndex(const cVMMAbstractFile& format);

/// The formats the buffer save dialog offers, in index order: those with a dialog label
/// whose objects can save.
[[nodiscard]] std::vector<const cVMMFileFormat*> vmmSaveDialogFormats();

/// The filter text of the buffer save dialog: "<title> (<filter>)" of each of
/// vmmSaveDialogFormats(), separated by "; "; a filter's place is its place in that list.
[[nodiscard]] std::string vmmSaveDialogFilter();

/// The format of index 1 to vmmFileFormats().size(); for index 0 the format whose filter
/// or aliases hold the extension of fileName (compared in lower case without '*' and '.';
/// so a new "out.s19" needs no content to be read), else the
/// first probed format whose probe accepts the file's content, else binary. Any other index
/// gives an empty pointer. Index 0 with an extension that names no format reads the file and
/// throws the file layer's error when it cannot be opened.
[[nodiscard]] kstd::tAutoPtr<cVMMAbstractFile> createFileFormat(const kucs::cString& fileName,
                                                                std::uint32_t formatIndex);
