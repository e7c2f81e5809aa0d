// cKQ4NameIndex: borrowed objects by their ASCII name, for the registries that look up a
// factory by element type name (the view plug-in manager, the form designer).
#pragma once

#include "kov_core/std/casciistring.h"

#include <memory>

/// An index of borrowed objects by name: a look-up or an insertion costs one hash of the
/// name. Owns copies of the names only; an object must outlive its entry. Adding a name
/// that is there already keeps the first object. Main thread only.
class cKQ4NameIndex {
public:
    cKQ4NameIndex();
    cKQ4NameIndex(const cKQ4NameIndex&) = delete;
    cKQ4NameIndex& operator=(const cKQ4NameIndex&) = delete;
    ~cKQ4NameIndex();

    /// The object indexed under name, or null.
    [[nodiscard]] const void* find(const kstd::cAsciiString& name) const;
    /// Indexes object under name unless the name is there already.
    void add(const kstd::cAsciiString& name, const void* object);
    /// Drops the entry of name, if any.
    void remove(const kstd::cAsciiString& name) noexcept;

private:
    struct cMap;
    std::unique_ptr<cMap> mpMap;
};

/// cKQ4NameIndex for objects of type T.
template <class T> class tKQ4NameIndex {
public:
    /// The object indexed under name, or null.
    [[nodiscard]] const T* find(const kstd::cAsciiString& name) const {
        return static_cast<const T*>(mIndex.find(name));
    }
    /// Indexes object under name unless the name is there already.
    void add(const kstd::cAsciiString& name, const T& object) { mIndex.add(name, &object); }
    /// Drops the entry of name, if any.
    void remove(const kstd::cAsciiString& name) noexcept { mIndex.remove(name); }

private:
    cKQ4NameIndex mIndex;
};
