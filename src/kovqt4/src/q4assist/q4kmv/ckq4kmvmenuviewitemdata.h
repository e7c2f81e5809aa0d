// cKQ4KMVMenuViewItemData: the item data of a menu form: the menu that the next element goes
// into and the widget that a top menu takes as its Qt parent.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvidata.h"

class QMenu;
class QWidget;

/// Never owns the menu or widget it points to (Qt parents or the builder's caller own them).
/// A copy shares both; a menu container re-points its copy to the menu it made.
class cKQ4KMVMenuViewItemData : public cKQ4KMVAbstractMVIData {
public:
    cKQ4KMVMenuViewItemData(QMenu* parentMenu, QWidget* parentWidget, kucs::cLILocale& locale,
                            const kio::cSearchPaths* paths);
    cKQ4KMVMenuViewItemData(const cKQ4KMVMenuViewItemData& other);
    cKQ4KMVMenuViewItemData& operator=(const cKQ4KMVMenuViewItemData&) = delete;
    ~cKQ4KMVMenuViewItemData() override;

    /// This item data.
    cKQ4KMVMenuViewItemData& menuData() override;

    [[nodiscard]] QMenu* hasParentMenu() const noexcept { return mpParentMenu; }
    /// Throws kstd::cBugException "No parent menu!" when there is none.
    [[nodiscard]] QMenu& parentMenu() const;
    void setParentMenu(QMenu* menu) noexcept { mpParentMenu = menu; }

    [[nodiscard]] QWidget* hasParentWidget() const noexcept { return mpParentWidget; }
    /// Throws kstd::cBugException "No parent widget!" when there is none.
    [[nodiscard]] QWidget& parentWidget() const;

private:
    QMenu* mpParentMenu;
    QWidget* mpParentWidget;
};
