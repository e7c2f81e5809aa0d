// cQSliderViewElementWidget: the element widget of the slider, bound to an int64 node whose
// value and range fit Qt's int.
#pragma once

#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"

#include <QSlider>
#include <QString>
#include <cstdint>

namespace kmva {
class cDVStdNumberViewProperties;
}

/// Bases in the frame's order: QSlider, the element view, the property watch. Borrows the
/// manager and the locale; owns its view property holders and a copy of the search paths.
/// The range is the node's (-2^30 to 2^30 when its minimum equals its maximum); every move
/// by the user is written at once. Enabled for an enabled, readable and writable node whose
/// value and range fit an int; a node that does not fit disables the slider and explains
/// why in its tool tip, so that a move can never write a cut value. Main thread only.
class cQSliderViewElementWidget : public QSlider, public cKQ4ElementView {
    Q_OBJECT

public:
    /// The range of a node without one (minimum equal to maximum): -2^30 to 2^30.
    static constexpr int cDefaultLimit = 1 << 30;
    /// The tool tip (translated) while the node does not fit.
    static constexpr const char* cOutOfRangeKey =
        "$KTR$The value or the range of the model does not fit the slider.";

    /// Builds the element and binds its node (a node that is not an int64 raises the binding
    /// error "Unable to assign model <node> to <view>!").
    cQSliderViewElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                              kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                              const kio::cSearchPaths& paths,
                              const kmva::cDVStdNumberViewProperties& properties);
    ~cQSliderViewElementWidget() override;

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    /// Applies "SliderOrientation": 1 vertical, any other value horizontal.
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    /// Opens the "ContextMenu" form after the event; without one no menu at all.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    /// Keeps the out-of-range tool tip while the slider is out of range: a tool tip that the
    /// widget properties set meanwhile is kept for later.
    bool event(QEvent* event) override;

private Q_SLOTS:
    /// The user's value, sign-extended, into the node, submitted later.
    void uiValueChanged(int value);

private:
    /// Range, value, enabled state and tool tip from the node.
    void showNode();
    /// Marks the slider as out of range (tool tip saved and replaced) or back in range.
    void setOutOfRange(bool outOfRange);
    /// Sets text as the tool tip without taking it for the saved one.
    void setOwnToolTip(const QString& text);

    cKQ4PropertyValue<kucs::cString> mContextMenu;
    cKQ4PropertyValue<std::int64_t> mSliderOrientation;
    /// The tool tip the slider had before it went out of range.
    QString mSavedToolTip;
    bool mOutOfRange = false;
    /// The element itself is setting the tool tip.
    bool mSettingToolTip = false;
};
