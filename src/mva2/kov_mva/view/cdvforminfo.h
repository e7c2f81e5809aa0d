// kmva::cDVFormInfo: the header of a form file (its type, name and author) as the running
// system reads it before it builds a dialog, menu or tool bar.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

namespace ksa {
class cAbstractDeserializer;
}

namespace kmva {

/// A value class holding the form type, the author and the name read from a header.
class cDVFormInfo {
public:
    /// What the form builds.
    enum FormType : std::int32_t { Unknown = 0, Menu = 1, ToolBar = 2, Dialog = 3 };

    /// Reads the header from d, positioned in the document's root context: finds "FormInfo"
    /// and enters the context behind it, reads "Type" ("Dialog", "Menu" or "ToolBar",
    /// compared exactly; any other text gives Unknown), skips an optional "Version", reads
    /// the optional "Author" (Unicode) and "Name" (ASCII), then leaves the context. A missing
    /// "FormInfo" or "Type" raises the deserializer's missing-label error, a value of
    /// another type its type error.
    explicit cDVFormInfo(ksa::cAbstractDeserializer& d);
    cDVFormInfo(const cDVFormInfo& other);
    cDVFormInfo& operator=(const cDVFormInfo& other);
    ~cDVFormInfo();

    [[nodiscard]] FormType type() const noexcept { return mType; }
    /// Empty when the header has none.
    [[nodiscard]] const kucs::cString& author() const noexcept { return mAuthor; }
    /// Empty when the header has none.
    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }

private:
    FormType mType = Unknown;
    kucs::cString mAuthor;
    kstd::cAsciiString mName;
};

} // namespace kmva
