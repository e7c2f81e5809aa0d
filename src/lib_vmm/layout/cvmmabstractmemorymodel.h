// cVMMAbstractMemoryModel: the base of the memory models, which fix how a physical buffer
// translates addresses into pages (levels, their address masks and kinds, the page size).
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tptrvector.h"

#include <cstdint>

class cVMMPageBase;

/// Owns one translator per level, top level first, page level last, linked top-down by their
/// next-translator pointers; the top-level translator is the root of the page tree, so the
/// model owns every page of the buffer that uses it. Every physical buffer has its own model.
/// Invariant after construction: at least one translator, linked, the last one a page.
class cVMMAbstractMemoryModel {
public:
    cVMMAbstractMemoryModel(const cVMMAbstractMemoryModel&) = delete;
    cVMMAbstractMemoryModel& operator=(const cVMMAbstractMemoryModel&) = delete;
    /// Deletes the translators and with them the whole page tree.
    virtual ~cVMMAbstractMemoryModel();

    /// A new, empty model of the same class.
    [[nodiscard]] virtual kstd::tAutoPtr<cVMMAbstractMemoryModel> create() const = 0;

    /// A text for people; the levels, not this text, govern the buffer.
    [[nodiscard]] const kstd::cAsciiString& description() const noexcept { return mDescription; }
    /// The top-level translator, the root of the page tree. Without translators: the
    /// assertion "!(mVct.empty())".
    [[nodiscard]] cVMMPageBase& firstTranslator() const;
    /// The page-level translator; its entry count is the page size. Assertion as above.
    [[nodiscard]] cVMMPageBase& lastTranslator() const;
    /// The OR of the address masks of all levels: the highest address of the space.
    [[nodiscard]] std::uint32_t addressSpaceMask() const noexcept;
    /// Links every translator to the next; the last gets none. Without translators:
    /// kstd::cBugException "Invalid empty address translation map!".
    void createIndex();

protected:
    /// No translators, empty description.
    cVMMAbstractMemoryModel();

    void setDescription(const kstd::cAsciiString& text) { mDescription = text; }
    /// The translators, owned (guard mode DeleteObject), for the models' constructors.
    [[nodiscard]] kstd::tPtrVector<cVMMPageBase>& translators() noexcept { return mVct; }
    /// Appends an owned translator for the next level down.
    void addLevel(kstd::tAutoPtr<cVMMPageBase> translator);

private:
    kstd::tPtrVector<cVMMPageBase> mVct;
    kstd::cAsciiString mDescription;
};
