// cQDialogLayoutRootItem: the root of the form the designer edits; its children are the
// form's top-level elements.
#pragma once

#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqabstractdialoglayoutitem.h"

/// No parent and no properties; takes one top-level element while empty (loading a form
/// does not ask). Its target kind is that of its first child.
class cQDialogLayoutRootItem : public cQAbstractDialogLayoutItem {
public:
    explicit cQDialogLayoutRootItem(kmva::cDVAbstractDataViewMgr* context);
    ~cQDialogLayoutRootItem() override;

    /// 0.
    [[nodiscard]] int elementKind() const override;
    /// The first child's target kind; 0 without children.
    [[nodiscard]] int targetKind() const override;
    /// Empty.
    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    /// True exactly while the root has no children and topLevel is true.
    [[nodiscard]] bool acceptsChild(int kind, int target, bool topLevel) const override;
    /// False.
    [[nodiscard]] bool isTopLevelElement() const override;
    /// "/".
    [[nodiscard]] kstd::cAsciiString elementName() const override;
    /// "Dialog".
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// True.
    [[nodiscard]] bool isRoot() const override;
    /// Writes nothing.
    void store(ksa::cAbstractSerializer& s) const override;
    /// Reads nothing.
    void load(ksa::cAbstractDeserializer& d) override;
    /// Empty.
    [[nodiscard]] kucs::cString label() const override;
    /// Null.
    [[nodiscard]] kmva::cDVAbstractStdDMViewProperties* properties() const override;
};
