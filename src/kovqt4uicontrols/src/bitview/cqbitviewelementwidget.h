// cQBitViewElementWidget: the element widget of the bit view: the bits of an int64 node as
// a row of labelled cells that the mouse toggles.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "kovqt4uicontrols/src/bitview/cqbitviewsetup.h"

#include <QRect>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace kmva {
class cQBitViewProperties;
}

/// Bases in the frame's order: QWidget, the element view, the property watch. Borrows the
/// manager and the locale; owns the parsed cells, their last painted body rectangles and
/// hover flags, and its view property holder. With n cells the leftmost shows bit n − 1;
/// cells beyond bit 63 always show 0 and take no clicks. Never disabled by the node; without
/// a readable node it shows 0. Painting and hit tests cost O(cells). Main thread only.
class cQBitViewElementWidget : public QWidget, public cKQ4ElementView {
    Q_OBJECT

public:
    /// Builds the element, parses its setup and binds its node (only a "piInt64" node).
    cQBitViewElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                           kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                           const kio::cSearchPaths& paths,
                           const kmva::cQBitViewProperties& properties);
    ~cQBitViewElementWidget() override;

    /// 80 × 60.
    [[nodiscard]] QSize sizeHint() const override;
    /// The cells of the current setup.
    [[nodiscard]] const std::vector<cQBitViewCell>& cells() const noexcept { return mCells; }
    /// The body rectangle of cell i at the last paint (null before).
    [[nodiscard]] QRect bodyRect(std::size_t i) const { return mRects.at(i); }
    /// Whether the mouse is over cell i.
    [[nodiscard]] bool isHovered(std::size_t i) const { return mHovered.at(i); }
    /// The value shown: the node's when one is bound and readable, else 0.
    [[nodiscard]] std::int64_t shownValue() const;

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    /// Repaints on every change of the node.
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    /// "Setup": parses it again when its text changed.
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    /// The bit that cell i shows, or -1 when it stands beyond bit 63.
    [[nodiscard]] int bitOf(std::size_t i) const noexcept;
    /// The index of the read-write or write-only cell whose body holds p, or -1.
    [[nodiscard]] std::ptrdiff_t cellAt(const QPoint& p) const noexcept;
    /// Sets the hover flag of cell (or of none for -1); repaints when a flag changed.
    void hover(std::ptrdiff_t cell);

    cKQ4PropertyValue<kucs::cString> mSetup;
    kstd::cAsciiString mParsedSetup;
    /// Whether a setup was parsed yet (an empty first setup is parsed too).
    bool mParsed = false;
    std::vector<cQBitViewCell> mCells;
    std::vector<QRect> mRects;
    std::vector<bool> mHovered;
};
