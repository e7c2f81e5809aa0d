// cQAbstractDialogLayoutItem: one element of the form the designer edits, in a tree of layout
// items that owns its elements from the root down. An item holds the element's view
// properties and knows which children the element takes; it holds no widgets.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tptrlist.h"
#include "kov_core/ucs/cstring.h"

#include <memory>

namespace kmva {
class cDVAbstractDataViewMgr;
class cDVAbstractStdDMViewProperties;
class cDVIAbstractProperty;
class cDVIAsciiStringProperty;
} // namespace kmva
namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
} // namespace ksa

/// Owns its children (a deleting tPtrList, in display order) and its name property; borrows
/// the parent and the context. Invariant: an item stands in exactly one list, its parent's, and
/// knows its place there, so that sibling queries, moves and removal cost constant time; the parent
/// never changes. Destroying an item destroys its subtree. Main thread only.
class cQAbstractDialogLayoutItem {
public:
    using tChildren = kstd::tPtrList<cQAbstractDialogLayoutItem>;

    /// An item without children and with an empty debug string, made for parent (null for
    /// the root). context is what the editor hands every item (its data-view manager); the
    /// items keep it and never use it.
    cQAbstractDialogLayoutItem(cQAbstractDialogLayoutItem* parent,
                               kmva::cDVAbstractDataViewMgr* context);
    cQAbstractDialogLayoutItem(const cQAbstractDialogLayoutItem&) = delete;
    cQAbstractDialogLayoutItem& operator=(const cQAbstractDialogLayoutItem&) = delete;
    /// Destroys the subtree.
    virtual ~cQAbstractDialogLayoutItem();

    /// The structural kind of the element, which decides the children it accepts.
    [[nodiscard]] virtual int elementKind() const = 0;
    /// Where the element lives: 1 dialog, 2 menu, 3 tool bar (0: the root of an empty form).
    [[nodiscard]] virtual int targetKind() const = 0;
    /// A new property set with the element's defaults, owned by the caller; may be empty.
    [[nodiscard]] virtual kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const = 0;
    /// Whether an element of kind, target and top-level flag may become a child.
    [[nodiscard]] virtual bool acceptsChild(int kind, int target, bool topLevel) const = 0;
    /// Whether the element may stand directly under the root of a form.
    [[nodiscard]] virtual bool isTopLevelElement() const = 0;
    /// The short element name shown in the layout tree.
    [[nodiscard]] virtual kstd::cAsciiString elementName() const = 0;
    /// The type name under which the element is stored in a form file.
    [[nodiscard]] virtual kstd::cAsciiString elementTypeName() const = 0;
    [[nodiscard]] virtual bool isRoot() const = 0;
    /// Writes the element's data into the element's context (opened by the caller).
    virtual void store(ksa::cAbstractSerializer& s) const = 0;
    /// Reads the element's data from the element's context.
    virtual void load(ksa::cAbstractDeserializer& d) = 0;
    /// The element's label, shown beside its name; may be empty.
    [[nodiscard]] virtual kucs::cString label() const = 0;
    /// The item's own property set, or null.
    [[nodiscard]] virtual kmva::cDVAbstractStdDMViewProperties* properties() const = 0;

    /// The parent; the root throws kstd::cBugException "cQAbstractDialogLayoutItem No
    /// parent!".
    [[nodiscard]] cQAbstractDialogLayoutItem& parent() const;
    /// The parent, or null for the root.
    [[nodiscard]] cQAbstractDialogLayoutItem* tryParent() const noexcept { return mpParent; }
    [[nodiscard]] kmva::cDVAbstractDataViewMgr* context() const noexcept { return mpContext; }
    /// The children in display order. Iterate only: the tree is changed through the
    /// operations below.
    [[nodiscard]] const tChildren& children() const noexcept { return mChildren; }

    /// Takes item over as a child: in front of the child before, or at the end when before
    /// is null. item must have been made for this item as parent. A before that is not a
    /// child throws kstd::cBugException "cQAbstractDialogLayoutItem: no child before!"; the
    /// tree is unchanged and item is destroyed. Constant time.
    void insertChild(cQAbstractDialogLayoutItem* before,
                     kstd::tAutoPtr<cQAbstractDialogLayoutItem> item);
    /// Takes the item out of its parent's children and so destroys it with its subtree; the
    /// caller may keep the pointer only as an identity. The root (or an item not inserted)
    /// throws kstd::cBugException "cQAbstractDialogLayoutItem: No parent!" and nothing
    /// changes. Constant time, besides the destruction.
    void removeFromParent();
    /// Takes the item out of its parent's children and hands it to the caller: it is no
    /// longer listed (no siblings) but still names its former parent as tryParent. The root
    /// (or an item not inserted) throws as removeFromParent does. Constant time.
    [[nodiscard]] kstd::tAutoPtr<cQAbstractDialogLayoutItem> takeFromParent();
    /// Destroys every descendant.
    void deleteChildren() noexcept;
    /// The sibling in front of (behind) the item, null at the ends, for the root and for an
    /// item not inserted.
    [[nodiscard]] cQAbstractDialogLayoutItem* previousSibling() const;
    [[nodiscard]] cQAbstractDialogLayoutItem* nextSibling() const;
    /// Exchanges the item's place with its previous (next) sibling; nothing happens where
    /// there is none.
    void moveUp();
    void moveDown();

    /// Gives the item, then each descendant in list order, its previewName as its debug
    /// string.
    void assignDebugInfo();
    /// Empties the debug string of the item and of all its descendants.
    void clearDebugInfo();
    /// The preview's name of the element (empty unless assignDebugInfo gave one).
    [[nodiscard]] const kstd::cAsciiString& debugInfo() const noexcept { return mDebugInfo; }
    /// The decimal text of the item's address: a name that is unique while the designer runs,
    /// by which a preview finds the element's widget.
    [[nodiscard]] kstd::cAsciiString previewName() const;
    /// The element's own name, kept in form files as "DebugInfo": the object name of its
    /// widget at run time. Empty at first; ASCII.
    [[nodiscard]] const kstd::cAsciiString& name() const noexcept;
    void setName(const kstd::cAsciiString& name);
    /// The property "ObjectName" (topic "Element", not bindable) that holds the name, for the
    /// property table; it belongs to no property set.
    [[nodiscard]] kmva::cDVIAsciiStringProperty& nameProperty() const noexcept { return *mpName; }
    /// What the element's record carries as "DebugInfo": the debug string while one is
    /// assigned (a preview), else the name.
    [[nodiscard]] const kstd::cAsciiString& runTimeName() const noexcept;

    /// The property named name of the item's property set; null without a set or property.
    [[nodiscard]] kmva::cDVIAbstractProperty* tryFindProperty(const kstd::cAsciiString& name) const;

private:
    /// Whether the item stands in its parent's list.
    [[nodiscard]] bool isListed() const noexcept { return mPosition.node().node() != nullptr; }

    kmva::cDVAbstractDataViewMgr* mpContext;
    tChildren mChildren;
    cQAbstractDialogLayoutItem* mpParent;
    kstd::cAsciiString mDebugInfo;
    std::unique_ptr<kmva::cDVIAsciiStringProperty> mpName;
    /// The item's node in its parent's list; a null position until it is inserted.
    tChildren::iterator mPosition;
};
