// The small linked-in element factories without widgets of their own: "Spacer" (stretch in
// a dialog layout), "ToolBar" (the tool bar of a tool-bar form), "MenuSeparator" (a line in a
// menu) and "MenuInsert" (another menu form built into the menu).
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactory.h"

/// A dialog leaf (structure kind 3) that adds a stretch of 255 (the largest an element gets
/// from its layout parameters) to the parent layout ("No parent layout!" without one).
class cKQ4SpacerItemFactory : public cKQ4StaticItemFactory {
public:
    explicit cKQ4SpacerItemFactory(ksa::cReferenceFrame& frame);
    ~cKQ4SpacerItemFactory() override;

    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
};

/// The container of tool-bar forms (structure kind 5, at a form's root): makes the QToolBar
/// on the item's parent widget (may be null) and sets it as the item's tool bar, unless the
/// item has one already; the tool-bar builder then builds the children into it.
class cKQ4ToolBarItemFactory : public cKQ4StaticItemFactory {
public:
    explicit cKQ4ToolBarItemFactory(ksa::cReferenceFrame& frame);
    ~cKQ4ToolBarItemFactory() override;

    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
};

/// A menu leaf (structure kind 3) that adds a separator to the parent menu ("No parent
/// menu!" without one).
class cKQ4MenuSeparatorItemFactory : public cKQ4StaticItemFactory {
public:
    explicit cKQ4MenuSeparatorItemFactory(ksa::cReferenceFrame& frame);
    ~cKQ4MenuSeparatorItemFactory() override;

    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;
};

/// A menu leaf (structure kind 3) that builds the top-level entries of the menu form named
/// by "Referenced" (found as the manager finds form files, with the item's search paths)
/// where it stands: a top-level menu of that form becomes a sub-menu of the current menu.
/// An empty "Referenced" builds nothing. Inserts nested deeper than
/// cKQ4KMVMenuFactory::cMaxDepth (a form that inserts itself) fail with the menu depth
/// error.
class cKQ4MenuInsertItemFactory : public cKQ4StaticItemFactory {
public:
    explicit cKQ4MenuInsertItemFactory(ksa::cReferenceFrame& frame);
    ~cKQ4MenuInsertItemFactory() override;

    [[nodiscard]] kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>
    createDefaultProperties() const override;
    void create(cKQ4KMVAbstractMVIData& item, cKQ4KMVDataViewMgr& mgr,
                kmva::cDVDataViewArgList& args,
                ksa::cAbstractDeserializer& properties) const override;

private:
    /// Inserts being built, one inside the other.
    mutable unsigned int mDepth = 0;
};
