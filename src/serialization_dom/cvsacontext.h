// ksa::cVSAContext: a context of the value tree, an ordered list of owned elements with the
// context's own type name.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "serialization_dom/cvsachildren.h"
#include "serialization_dom/cvsasharedstring.h"
#include "serialization_dom/cvsatreeelement.h"

namespace ksa {

/// A context: owns its children (deletes them with the context or when they are removed)
/// and keeps them in insertion order. Its element type name is always "Section"; its own
/// type, the name of the context, is a separate field, a cVSASharedString. Copies are deep
/// (they share the type until one of them changes it). Positions into children() stay valid
/// across addChild; removeChild moves the later ones (see cVSAChildren).
class cVSAContext final : public cVSATreeElement {
public:
    using tChildren = cVSAChildren;

    /// An empty context of type "Section".
    cVSAContext();
    /// An empty context of the given type; an empty type gives "Section".
    explicit cVSAContext(const kstd::cAsciiString& type);
    /// The same with the type up to its 0 byte (not null), copied once.
    explicit cVSAContext(const char* type);
    /// An empty context of type, shared with its other holders (taken unchanged, an empty
    /// one too).
    explicit cVSAContext(const cVSASharedString& type) noexcept;
    /// Deep copy: every child is copied; the type is shared.
    cVSAContext(const cVSAContext& other);
    /// Copy and swap: strong guarantee.
    cVSAContext& operator=(const cVSAContext& other);
    /// Deletes the children.
    ~cVSAContext() override;
    /// Exchanges children and type.
    void swap(cVSAContext& other) noexcept;

    [[nodiscard]] const kstd::cAsciiString& type() const noexcept { return mType.text(); }
    /// Takes type unchanged, an empty one too.
    void setType(const kstd::cAsciiString& type);
    [[nodiscard]] const tChildren& children() const noexcept { return mChildren; }
    /// Appends element (not null) at the end and takes it over; returns it. On failure the
    /// element is deleted.
    cVSATreeElement* addChild(kstd::tAutoPtr<cVSATreeElement> element);
    /// Removes every entry holding element and deletes it once; nothing when it is no child.
    void removeChild(cVSATreeElement* element);
    /// Removes and deletes all children.
    void clear();

    /// "Section".
    [[nodiscard]] static const char* stTypeName() noexcept;
    /// "Section", whatever the context's type.
    [[nodiscard]] const char* typeName() const override;
    /// Opens a context of the type on s, writes the children as serializeChildren does and
    /// releases the context.
    void serialize(cAbstractSerializer& s) const override;
    /// Writes each child in order; labels are left out when s prefers no labels.
    void serializeChildren(cAbstractSerializer& s) const override;

    [[nodiscard]] const cVSAContext* isContext() const override { return this; }
    [[nodiscard]] cVSAContext* isContext() override { return this; }

private:
    tChildren mChildren;
    cVSASharedString mType;
};

} // namespace ksa
