// cQLEDViewElementWidget: the element widget of the LED and of the tool-bar LED: a small
// painted lamp that a bool node switches on and off and an integer node switches on (1) or
// makes blink (the value is the interval in milliseconds).
#pragma once

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"

#include <QWidget>
#include <cstdint>

class QTimer;

namespace kmva {
class cQLEDViewProperties;
}

/// Bases in the frame's order: QWidget, the element view, the property watch. Borrows the
/// manager and the locale; owns its view property holders and the blink timer, which exists
/// only while an integer node of 2 or more is bound. The blink phase is kept when blinking
/// stops. Paints everything itself. Main thread only.
class cQLEDViewElementWidget : public QWidget, public cKQ4ElementView {
    Q_OBJECT

public:
    /// The lamp's size in pixels, centred in the widget.
    static constexpr int cLampWidth = 16;
    static constexpr int cLampHeight = 7;

    /// Builds the element, applies its view properties and binds its node (bool or integer).
    cQLEDViewElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                           kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                           const kio::cSearchPaths& paths,
                           const kmva::cQLEDViewProperties& properties);
    ~cQLEDViewElementWidget() override;

    /// 24 x 10.
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    /// Any change repaints.
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    /// The lamp: filled with "color" (a third of each component when off, black when the node
    /// cannot be read or there is none) and outlined in white. A round lamp is not drawn.
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    /// The blink timer: the other phase.
    void uiSltHandleBlink();

private:
    /// Deletes the blink timer, if there is one.
    void stopBlinking();

    cKQ4PropertyValue<std::int64_t> mColor;
    cKQ4PropertyValue<bool> mRound;
    QTimer* mpBlinkTimer = nullptr;
    bool mBlinkPhase = false;
};
