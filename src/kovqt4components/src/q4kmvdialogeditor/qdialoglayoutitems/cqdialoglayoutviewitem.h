// cQDialogLayoutViewItem: one element of the edited form, made by a view plug-in's factory,
// with the element's own view property set.
#pragma once

#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqabstractdialoglayoutitem.h"

class cKQ4KMVAbstractMVItemFactory;

/// Owns its property set (may be none); borrows the plug-in's factory, which outlives the
/// item, and answers the element questions through it.
class cQDialogLayoutViewItem : public cQAbstractDialogLayoutItem {
public:
    /// An item for parent (which must not be null: the assertion "pParent != 0" fails)
    /// with the factory's default properties, declared through their addProperties.
    cQDialogLayoutViewItem(cQAbstractDialogLayoutItem* parent,
                           kmva::cDVAbstractDataViewMgr* context,
                           const cKQ4KMVAbstractMVItemFactory& factory);
    ~cQDialogLayoutViewItem() override;

    /// The factory's structure kind.
    [[nodiscard]] int elementKind() const override;
    /// The factory's target kind.
    [[nodiscard]] int targetKind() const override;
    /// The factory's new default property set.
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// False for another target; else by the own kind: 0 takes kind 1 while empty, 1 every
    /// kind but 4, 5 kind 4, 6 kinds 3 and 6, any other kind nothing. topLevel is ignored.
    [[nodiscard]] bool acceptsChild(int kind, int target, bool topLevel) const override;
    /// The factory's top-level flag (acceptsChildElements).
    [[nodiscard]] bool isTopLevelElement() const override;
    /// The factory's display name.
    [[nodiscard]] kstd::cAsciiString elementName() const override;
    /// The factory's element key, the type name of the element in form files.
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// False.
    [[nodiscard]] bool isRoot() const override;
    /// "DebugInfo" with the run-time name when it is not empty, then the properties that
    /// differ from their defaults (nothing more without a property set).
    void store(ksa::cAbstractSerializer& s) const override;
    /// The name from "DebugInfo" (empty without one), then the property set's load, when
    /// there is a set. A failure leaves the name as it was.
    void load(ksa::cAbstractDeserializer& d) override;
    /// The value of the ASCII string property "Label"; empty without one.
    [[nodiscard]] kucs::cString label() const override;
    [[nodiscard]] kmva::cDVAbstractStdDMViewProperties* properties() const override;

    [[nodiscard]] const cKQ4KMVAbstractMVItemFactory& factory() const noexcept { return mFactory; }

private:
    kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties> mpProperties;
    const cKQ4KMVAbstractMVItemFactory& mFactory;
};
