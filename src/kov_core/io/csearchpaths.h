// kio::cSearchPaths: an ordered list of directories in which a relative file or directory
// name is looked for, the first hit winning.
#pragma once

#include "kov_core/std/tvector.h"
#include "kov_core/ucs/cstring.h"

namespace kio {

class cFs;

/// Directories in the order of adding, each text kept unchanged and at most once (exact
/// comparison), with the file system (not owned; it must outlive the list) on which every
/// existence test runs.
class cSearchPaths {
public:
    /// What a search accepts: a file, a directory or either; any other value accepts
    /// nothing.
    enum Type : int { File = 0, Directory = 1, Any = 2 };

    /// Empty list on fileSystem.
    explicit cSearchPaths(const cFs& fileSystem);
    /// Empty list on the system's file system.
    cSearchPaths();
    cSearchPaths(const cSearchPaths& other);
    /// Copy and swap.
    cSearchPaths& operator=(const cSearchPaths& other);
    ~cSearchPaths();
    void swap(cSearchPaths& other) noexcept;

    /// Empties the list.
    void clear();
    /// Appends path and returns true, unless an equal text is in the list (false).
    bool addPath(const kucs::cString& path);
    /// addPath of each of other's paths, in order.
    void add(const cSearchPaths& other);
    /// Removes every entry equal to path; the others keep their order.
    void removePath(const kucs::cString& path);
    /// Entry i; i >= size() throws the vector's range exception ("at").
    [[nodiscard]] const kucs::cString& operator[](unsigned int i) const;
    [[nodiscard]] unsigned int size() const noexcept;

    /// For each entry in order: found = the entry with name appended as a file name; returns
    /// true with found set when that exists as type. Else found becomes empty and the
    /// result is false. name is appended unchanged, also when absolute.
    bool tryFindFile(const kucs::cString& name, kucs::cString& found, Type type) const;
    /// The found path, or the empty string.
    [[nodiscard]] kucs::cString tryFindFile(const kucs::cString& name, Type type) const;
    /// out becomes the candidate locations of name: name alone when its directory part is
    /// absolute; else per entry the entry joined with name's directory part, normalized,
    /// followed by name's file name, each text once, in list order.
    void candidates(const kucs::cString& name, kstd::tVector<kucs::cString>& out) const;
    /// As candidates, keeping only those that exist as type (an absolute name is kept
    /// untested).
    void existingCandidates(const kucs::cString& name, kstd::tVector<kucs::cString>& out,
                            Type type) const;

private:
    /// Whether path exists (following links) as type.
    [[nodiscard]] bool exists(const kucs::cString& path, Type type) const;
    void collect(const kucs::cString& name, kstd::tVector<kucs::cString>& out, bool test,
                 Type type) const;

    const cFs* mpFs;
    kstd::tVector<kucs::cString> mPaths;
};

} // namespace kio
