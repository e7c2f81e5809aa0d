// cChipTreeExceptions: the throw functions of the chip database's device records, file tree,
// index file and scan.
#pragma once

#include <cstdint>
#include <string_view>

namespace kstd {
class cAbstractException;
}

/// Static throw functions; none returns. Every exception is a kstd::cRuntimeException with a
/// translatable message and no source location.
class cChipTreeExceptions {
public:
    /// "Unable to add file name to device tree!": a path outside the tree's first name.
    [[noreturn]] static void throwAddToTree();
    /// "Unable to add file name from device tree!": an empty name, or a path stored already.
    [[noreturn]] static void throwAddFromTree();
    /// The same with the path being built, its first name and its rest bound.
    [[noreturn]] static void throwAddFromTree(std::string_view path, std::string_view first,
                                              std::string_view rest);
    /// "Unable to add file to device tree!": the path named no file.
    [[noreturn]] static void throwNoFileNode();
    /// "Unable to remove unused node from device tree!".
    [[noreturn]] static void throwRemoveUnusedNode();
    /// "Unable to save index file - index is enpty!".
    [[noreturn]] static void throwSaveEmptyIndex();
    /// "Unable to save file struct: empty name!".
    [[noreturn]] static void throwSaveEmptyName();
    /// "Unable to load sort nodes from device tree!": a link count that does not fit the
    /// node's kind.
    [[noreturn]] static void throwLoadSortNodes();
    /// "Index file is damaged at byte %position%: %problem%.".
    [[noreturn]] static void throwIndexDamaged(std::uint64_t position, const char* problem);
    /// "Index file is too large (%size% bytes, at most %limit%).".
    [[noreturn]] static void throwIndexTooLarge(std::uint64_t size, std::uint64_t limit);
    /// "Index file holds an invalid entry \"%path%\": %problem%.".
    [[noreturn]] static void throwIndexEntry(std::string_view path, const char* problem);
    /// "Index file holds invalid sort links in order %order%: %problem%.".
    [[noreturn]] static void throwIndexLinks(unsigned int order, const char* problem);
    /// "Unable to read device sort node!".
    [[noreturn]] static void throwReadSortNode();
    /// "Unable to read devices - state error!".
    [[noreturn]] static void throwStateError();
    /// "Unable to read all devices from device tree!" with cause linked: a scan step failed.
    [[noreturn]] static void throwReadAllDevices(const kstd::cAbstractException& cause);
    /// "Unable to load devices keywords!": the family label text does not parse.
    [[noreturn]] static void throwLoadKeywords();
    /// "Item "%name%" | "%edev%" is invalid!" with the device text and the programmer-device
    /// name bound and cause linked.
    [[noreturn]] static void throwInvalidItem(std::string_view deviceText, std::string_view name,
                                              const kstd::cAbstractException& cause);
    /// "File label %name% is not valid!" with the code bound.
    [[noreturn]] static void throwInvalidLabel(std::string_view code);
    /// The same with cause linked.
    [[noreturn]] static void throwInvalidLabel(std::string_view code,
                                               const kstd::cAbstractException& cause);
};
