// ksa::cVSASharedNames: hands out one cVSASharedString per name for the labels and context
// types of a tree being built, so that a document repeating a few names stores each once.
#pragma once

#include "serialization_dom/cvsasharedstring.h"

#include <optional>
#include <vector>

namespace ksa {

/// A table of the names handed out recently: 256 entries chosen by a hash of the name, each
/// holding the last name that fell on it (a name replaces another of the same hash). Memory
/// is bounded whatever the names; a name costs one hash and one compare of its bytes.
class cVSASharedNames {
public:
    cVSASharedNames();

    /// The string of name (up to its 0 byte, not null): the one handed out for an equal name
    /// before when the table still holds it, else a new one. Valid until the next call.
    [[nodiscard]] const cVSASharedString& shared(const char* name);

private:
    std::vector<std::optional<cVSASharedString>> mEntries;
};

} // namespace ksa
