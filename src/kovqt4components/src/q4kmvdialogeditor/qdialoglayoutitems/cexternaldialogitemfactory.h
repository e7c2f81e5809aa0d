// cExternalDialogItemFactory: the dialog item factory of one view plug-in's element type,
// answering through the plug-in's item factory.
#pragma once

#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cabstractdialogitemfactory.h"

class cKQ4KMVAbstractMVItemFactory;

namespace kmva {
class cDVAbstractStdDMViewProperties;
}

/// Borrows the plug-in factory, which must outlive this factory and the items it makes.
class cExternalDialogItemFactory : public cAbstractDialogItemFactory {
public:
    explicit cExternalDialogItemFactory(const cKQ4KMVAbstractMVItemFactory& factory) noexcept;
    ~cExternalDialogItemFactory() override;

    /// A new cQDialogLayoutViewItem of the plug-in's element.
    [[nodiscard]] kstd::tAutoPtr<cQAbstractDialogLayoutItem>
    createItem(cQAbstractDialogLayoutItem* parent,
               kmva::cDVAbstractDataViewMgr* context) const override;
    /// The plug-in's structure kind.
    [[nodiscard]] int elementKind() const override;
    /// The plug-in's target kind.
    [[nodiscard]] int targetKind() const override;
    /// The plug-in's acceptsChildElements.
    [[nodiscard]] bool isTopLevelElement() const override;
    /// The plug-in's display name.
    [[nodiscard]] kstd::cAsciiString elementName() const override;
    /// The plug-in's element key.
    [[nodiscard]] kstd::cAsciiString elementTypeName() const override;
    /// The plug-in's category name.
    [[nodiscard]] kstd::cAsciiString category() const override;
    /// The plug-in's new default property set.
    [[nodiscard]] virtual kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const;

    [[nodiscard]] const cKQ4KMVAbstractMVItemFactory& factory() const noexcept { return mFactory; }

private:
    const cKQ4KMVAbstractMVItemFactory& mFactory;
};
