// The format table and the lookups on it: by index, name, extension and content.
#include "lib_vmmfilesupport/vmmfileformats.h"

#include "kov_core/io/cfile.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "lib_vmmfilesupport/vmmfilesupportbin.h"
#include "lib_vmmfilesupport/vmmfilesupportintel.h"
#include "lib_vmmfilesupport/vmmfilesupportjedec.h"
#include "lib_vmmfilesupport/vmmfilesupportmotorola.h"
#include "lib_vmmfilesupport/vmmfilesupportti.h"

#include <algorithm>
#include <cctype>
#include <typeinfo>

namespace {

template <class T> kstd::tAutoPtr<cVMMAbstractFile> makeFileFormat() {
    return kstd::tAutoPtr<cVMMAbstractFile>(new T);
}

// The format index is the row's place: stored indexes must keep their meaning, so rows are
// only ever added at the end. Index 1 is the fallback of automatic selection.
constexpr cVMMFileFormat cFileFormats[] = {
    {1, "bin", "", "Binary", "", false, makeFileFormat<cVMMBin>},
    {2, "hex", "Intel", "Intel Hex", "ihex", true, makeFileFormat<cVMMHexIntel>},
    {3, "mhx", "S-records", "Motorola Hex", "s19 s28 s37 srec mot", true,
     makeFileFormat<cVMMHexMotorola>},
    {4, "ti", "", "TI Hex", "", true, makeFileFormat<cVMMHexTI>},
    {5, "jed", "", "JEDEC", "", true, makeFileFormat<cVMMHexJedec>},
};

constexpr bool indexesArePlaces() {
    std::uint32_t place = 1;
    for (const cVMMFileFormat& format : cFileFormats)
        if (format.index != place++)
            return false;
    return true;
}
static_assert(indexesArePlaces(), "Give every new format the next index: it is its place.");

/// text without leading '*' and '.', in lower case.
kucs::cString bareExtension(kucs::cString text) {
    unsigned int skip = 0;
    while (skip < text.length() && (text[skip] == '*' || text[skip] == '.'))
        ++skip;
    if (skip != 0)
        text.erase(0, skip);
    text.lowerCase();
    return text;
}

/// Whether word is one of the blank-separated words of list.
bool listHolds(std::string_view list, std::string_view word) {
    while (!list.empty()) {
        const std::size_t end = list.find(' ');
        if (list.substr(0, end) == word)
            return true;
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return false;
}

} // namespace

std::string cVMMFileFormat::extension() const {
    const kstd::cAsciiString pattern = create()->filter();
    std::string bare(pattern.c_str(), pattern.length());
    bare.erase(0, bare.find_first_not_of("*."));
    for (char& c : bare)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return bare;
}

std::span<const cVMMFileFormat> vmmFileFormats() noexcept { return cFileFormats; }

const cVMMFileFormat* vmmFileFormatOf(std::uint32_t index) noexcept {
    return index >= 1 && index <= std::size(cFileFormats) ? &cFileFormats[index - 1] : nullptr;
}

const cVMMFileFormat* vmmFileFormatNamed(std::string_view name) noexcept {
    for (const cVMMFileFormat& format : cFileFormats)
        if (format.name == name)
            return &format;
    return nullptr;
}

const cVMMFileFormat* vmmFileFormatByExtension(std::string_view extension, bool withAliases) {
    if (extension.empty())
        return nullptr;
    for (const cVMMFileFormat& format : cFileFormats)
        if (format.extension() == extension ||
            (withAliases && listHolds(format.aliases, extension)))
            return &format;
    return nullptr;
}

const cVMMFileFormat* vmmFileFormatByContent(const cVMMFileData& data) {
    for (const cVMMFileFormat& format : cFileFormats)
        if (format.probed && format.create()->probe(data))
            return &format;
    return nullptr;
}

namespace {

/// "<title> (<filter> *.<alias> ...)": the dialogs list a format's further extensions too.
void appendDialogEntry(std::string& filter, const cVMMFileFormat& format) {
    filter += format.title;
    filter += " (";
    filter += format.create()->filter().c_str();
    for (std::string_view aliases = format.aliases; !aliases.empty();) {
        const std::size_t end = aliases.find(' ');
        filter += " *.";
        filter += aliases.substr(0, end);
        aliases = end == std::string_view::npos ? std::string_view() : aliases.substr(end + 1);
    }
    filter += ')';
}

} // namespace

std::string vmmFileDialogFilter() {
    std::string filter = "All files (*.*)";
    for (const cVMMFileFormat& format : cFileFormats) {
        if (format.title.empty())
            break;
        filter += "; ";
        appendDialogEntry(filter, format);
    }
    return filter;
}

std::uint32_t vmmFileFormatIndex(const cVMMAbstractFile& format) {
    for (const cVMMFileFormat& row : cFileFormats) {
        const kstd::tAutoPtr<cVMMAbstractFile> object = row.create();
        const cVMMAbstractFile& made = *object;
        if (typeid(made) == typeid(format))
            return row.index;
    }
    return 0;
}

std::vector<const cVMMFileFormat*> vmmSaveDialogFormats() {
    std::vector<const cVMMFileFormat*> formats;
    for (const cVMMFileFormat& format : cFileFormats)
        if (!format.title.empty() && format.create()->canSave())
            formats.push_back(&format);
    return formats;
}

std::string vmmSaveDialogFilter() {
    std::string filter;
    for (const cVMMFileFormat* format : vmmSaveDialogFormats()) {
        if (!filter.empty())
            filter += "; ";
        appendDialogEntry(filter, *format);
    }
    return filter;
}

namespace {

/// The format by the extension of fileName, else by its content (an empty content only
/// withEmpty: the TI probe takes it), else null.
const cVMMFileFormat* formatByNameOrContent(const kucs::cString& fileName, bool withEmpty) {
    const kstd::cAsciiString extension =
        bareExtension(kio::cFileInfo(fileName).fileExtension()).ascii('?');
    if (const cVMMFileFormat* format =
            vmmFileFormatByExtension({extension.c_str(), extension.length()}, true))
        return format;
    kio::cFile file(fileName, kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
    const cVMMFileData data = fileData(file);
    const cVMMFileFormat* format =
        withEmpty || data.size() != 0 ? vmmFileFormatByContent(data) : nullptr;
    if (format != nullptr)
        vmmDebugLine(">> probe() >> index = ", format->index - 1);
    return format;
}

} // namespace

const cVMMFileFormat* vmmInputFileFormat(const kucs::cString& fileName) {
    return formatByNameOrContent(fileName, false);
}

std::string vmmLoadExtensionsText() {
    std::string text;
    for (const cVMMFileFormat& format : cFileFormats) {
        if (!format.create()->canLoad())
            continue;
        std::string words = format.extension();
        if (!format.aliases.empty())
            (words += ' ') += format.aliases;
        for (std::size_t at = 0; at < words.size();) {
            const std::size_t end = std::min(words.find(' ', at), words.size());
            if (!text.empty())
                text += ", ";
            (text += '.') += words.substr(at, end - at);
            at = end + 1;
        }
    }
    return text;
}

kstd::tAutoPtr<cVMMAbstractFile> createFileFormat(const kucs::cString& fileName,
                                                  std::uint32_t formatIndex) {
    if (formatIndex != 0) {
        const cVMMFileFormat* format = vmmFileFormatOf(formatIndex);
        return format != nullptr ? format->create() : kstd::tAutoPtr<cVMMAbstractFile>();
    }
    if (const cVMMFileFormat* format = formatByNameOrContent(fileName, true))
        return format->create();
    vmmDebugLine("filter not found - use 'bin' as default");
    return cFileFormats[0].create();
}
