// cKQ4KMVDialogViewItemData: the item data of a dialog form: the form widget being built and
// where the next element widget goes (parent widget, layout, tab widget, splitter).
#pragma once

#include "kov_core/std/casciistring.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvidata.h"

class QBoxLayout;
class QMenuBar;
class QSplitter;
class QTabWidget;
class QWidget;
class cKQ4AppWidget;

/// Never owns the dialog root, widgets or layouts it points to (Qt parents own them). A copy
/// shares all of them with the original; a container re-points its copy, so that its
/// children are built into it. The pending element name (the element's "DebugInfo") becomes
/// the Qt object name of the first widget or layout that the element adds through
/// addViewGroup or setParentLayout, and no later one. Getters that return references throw
/// kstd::cBugException when the pointer is null and change nothing then.
class cKQ4KMVDialogViewItemData : public cKQ4KMVAbstractMVIData {
public:
    /// No parent tab widget, splitter or menu bar; no pending name.
    cKQ4KMVDialogViewItemData(cKQ4AppWidget& dialogRoot, QWidget* parentWidget,
                              QBoxLayout* parentLayout, kucs::cLILocale& locale,
                              const kio::cSearchPaths* paths);
    cKQ4KMVDialogViewItemData(const cKQ4KMVDialogViewItemData& other);
    cKQ4KMVDialogViewItemData& operator=(const cKQ4KMVDialogViewItemData&) = delete;
    ~cKQ4KMVDialogViewItemData() override;

    /// This item data.
    cKQ4KMVDialogViewItemData& dialogData() override;

    /// The form widget that roots the dialog being built.
    [[nodiscard]] cKQ4AppWidget& dialogRoot() const noexcept { return mDialogRoot; }

    [[nodiscard]] QWidget* hasParentWidget() const noexcept { return mpParentWidget; }
    /// Throws "No parent widget!" when there is none.
    [[nodiscard]] QWidget& parentWidget() const;
    /// Sets the parent widget and clears the parent layout.
    void setParentWidget(QWidget* widget) noexcept;

    [[nodiscard]] QBoxLayout* hasParentLayout() const noexcept { return mpParentLayout; }
    /// Throws "No parent layout!" when there is none.
    [[nodiscard]] QBoxLayout& parentLayout() const;
    /// Sets the parent layout; a pending element name becomes its object name and is cleared.
    void setParentLayout(QBoxLayout* layout);

    [[nodiscard]] QTabWidget* hasParentTabWidget() const noexcept { return mpParentTabWidget; }
    /// Throws "No parent tab widget!" when there is none.
    [[nodiscard]] QTabWidget& parentTabWidget() const;
    void setParentTabWidget(QTabWidget* tabWidget) noexcept { mpParentTabWidget = tabWidget; }

    [[nodiscard]] QSplitter* hasParentSplitter() const noexcept { return mpParentSplitter; }
    /// Throws "No parent splitter!" when there is none.
    [[nodiscard]] QSplitter& parentSplitter() const;
    void setParentSplitter(QSplitter* splitter) noexcept { mpParentSplitter = splitter; }

    [[nodiscard]] QMenuBar* hasMenuBar() const noexcept { return mpMenuBar; }
    void setMenuBar(QMenuBar* menuBar) noexcept { mpMenuBar = menuBar; }

    /// Sets the pending element name.
    void setDebugInfo(const kstd::cAsciiString& name) { mDebugInfo = name; }
    /// The pending element name (empty when none).
    [[nodiscard]] const kstd::cAsciiString& debugInfo() const noexcept { return mDebugInfo; }

    /// Adds widget to the parent layout (stretch 0, no alignment), then addViewGroup(widget).
    /// Without a parent layout it throws "No parent layout!" and leaves the widget unplaced
    /// (its Qt parent still owns it).
    void addViewElement(QWidget* widget);
    /// A pending element name becomes widget's object name and is cleared; else nothing.
    void addViewGroup(QWidget* widget);

private:
    cKQ4AppWidget& mDialogRoot;
    QWidget* mpParentWidget;
    QBoxLayout* mpParentLayout;
    QTabWidget* mpParentTabWidget = nullptr;
    QSplitter* mpParentSplitter = nullptr;
    QMenuBar* mpMenuBar = nullptr;
    kstd::cAsciiString mDebugInfo;
};
