// ksl::cLookupSite: the name of one lookup item of a compiled sequence, hashed once when the
// sequence is compiled, and what the last function lookup there found; cLookupSites gives
// the items of a sequence their sites, so no lookup builds the key from the text again.
#pragma once

#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/cscope.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ksl {

/// The key of one item's name (a copy of the bytes it views when the site is made) and the
/// memo of the function lookups made for it. Never moves: items point at it.
class cLookupSite {
public:
    explicit cLookupSite(const kstd::tConstArrayRef<char>& name);
    cLookupSite(const cLookupSite&) = delete;
    cLookupSite& operator=(const cLookupSite&) = delete;

    [[nodiscard]] const cNameKey& key() const noexcept { return mKey; }
    /// What the last function lookup of this name found (see cScope::tryFindFunction).
    [[nodiscard]] cScope::cFunctionMemo& functionMemo() noexcept { return mFunctionMemo; }

private:
    std::string mText;
    cNameKey mKey; ///< views mText
    cScope::cFunctionMemo mFunctionMemo;
};

/// Owns the sites of one compiled sequence. The sequence and every copy of it point at them,
/// so they must outlive all of these that are evaluated.
class cLookupSites {
public:
    /// Gives each variable, call-frame and new-object item of sequence among the items at
    /// the indexes rewritten a site of its own; the sites made before are dropped.
    void attach(cExpressionCompiler::tSequence& sequence,
                const std::vector<std::uint32_t>& rewritten);

private:
    std::vector<std::unique_ptr<cLookupSite>> mSites;
};

} // namespace ksl
