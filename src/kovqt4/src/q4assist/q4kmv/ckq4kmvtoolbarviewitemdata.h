// cKQ4KMVToolbarViewItemData: the item data of a tool-bar form: the tool bar that the
// elements go into and the widget it is made on.
#pragma once

#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvidata.h"

class QToolBar;
class QWidget;

/// Never owns the widget or tool bar it points to. The tool bar is null until a tool-bar
/// container sets it; the tool-bar builder hands the same item data to every element.
class cKQ4KMVToolbarViewItemData : public cKQ4KMVAbstractMVIData {
public:
    cKQ4KMVToolbarViewItemData(QWidget* parentWidget, kucs::cLILocale& locale,
                               const kio::cSearchPaths* paths);
    cKQ4KMVToolbarViewItemData(const cKQ4KMVToolbarViewItemData& other);
    cKQ4KMVToolbarViewItemData& operator=(const cKQ4KMVToolbarViewItemData&) = delete;
    ~cKQ4KMVToolbarViewItemData() override;

    /// This item data.
    cKQ4KMVToolbarViewItemData& toolBarData() override;

    [[nodiscard]] QWidget* hasParentWidget() const noexcept { return mpParentWidget; }
    /// Throws kstd::cBugException "No parent widget!" when there is none.
    [[nodiscard]] QWidget& parentWidget() const;

    [[nodiscard]] QToolBar* hasToolBar() const noexcept { return mpToolBar; }
    /// Throws kstd::cBugException "No parent toolbar!" when there is none.
    [[nodiscard]] QToolBar& toolBar() const;
    void setToolBar(QToolBar* toolBar) noexcept { mpToolBar = toolBar; }

private:
    QWidget* mpParentWidget;
    QToolBar* mpToolBar = nullptr;
};
