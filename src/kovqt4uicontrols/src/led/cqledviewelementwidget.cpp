// The LED element: a lamp painted from a bool or an integer node, blinking on integer values
// above 1.
#include "kovqt4uicontrols/src/led/cqledviewelementwidget.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kovqt4uicontrols/src/led/cqledviewproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QColor>
#include <QPainter>
#include <QTimer>

using tKind = cKQ4TypedNodeViews::Kind;

cQLEDViewElementWidget::cQLEDViewElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                                               kmva::cDVDataViewArgList& args,
                                               kucs::cLILocale& locale,
                                               const kio::cSearchPaths& paths,
                                               const kmva::cQLEDViewProperties& properties)
    : QWidget(parent), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths) {
    createWidgetProperties(*this, properties);
    bindProperty(mColor, properties.mColor);
    bindProperty(mRound, properties.mRound);
    notifyViewPropertiesChanged(nullptr);
    probe();
}

cQLEDViewElementWidget::~cQLEDViewElementWidget() = default;

QSize cQLEDViewElementWidget::minimumSizeHint() const { return {24, 10}; }

void cQLEDViewElementWidget::nodeValid(kmva::cAbstractNodeUI& node) {
    if (nodeViews().bind(node, {tKind::Bool, tKind::Int64}) == tKind::None)
        return;
    nodePropertiesChanged();
    nodeValueChanged();
}

void cQLEDViewElementWidget::nodeInvalid() {
    nodeViews().reset();
    stopBlinking();
    nodePropertiesChanged();
}

void cQLEDViewElementWidget::nodePropertiesChanged() {
    update();
    const cKQ4TypedNodeViews& views = nodeViews();
    setEnabled(views.kind() != tKind::None && views.isReadable() && views.isEnabled() &&
               views.isWritable());
}

void cQLEDViewElementWidget::nodeValueChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    if (views.boolNode()) {
        update();
        return;
    }
    const auto* const number = views.int64Node();
    // An unreadable node changes nothing (its value would raise the not-readable error).
    if (!number || !views.isReadable())
        return;
    const std::int64_t v = number->value();
    if (v < 2) {
        stopBlinking();
    } else {
        if (!mpBlinkTimer) {
            mpBlinkTimer = new QTimer(this);
            connect(mpBlinkTimer, &QTimer::timeout, this,
                    &cQLEDViewElementWidget::uiSltHandleBlink);
        }
        // Every value change restarts the interval: the low 32 bits of the value.
        mpBlinkTimer->stop();
        mpBlinkTimer->start(static_cast<int>(static_cast<std::uint32_t>(v)));
    }
    update();
}

void cQLEDViewElementWidget::notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView*) {
    update();
}

void cQLEDViewElementWidget::stopBlinking() {
    delete mpBlinkTimer;
    mpBlinkTimer = nullptr;
}

void cQLEDViewElementWidget::uiSltHandleBlink() {
    mBlinkPhase = !mBlinkPhase;
    update();
}

void cQLEDViewElementWidget::paintEvent(QPaintEvent*) {
    const cKQ4TypedNodeViews& views = nodeViews();
    bool readable = false;
    bool on = false;
    try {
        if (const auto* const flag = views.boolNode()) {
            readable = views.isReadable();
            on = readable && flag->value();
        } else if (const auto* const number = views.int64Node()) {
            readable = views.isReadable();
            if (readable) {
                const std::int64_t v = number->value();
                on = v == 0 ? false : v == 1 ? true : mBlinkPhase;
            }
        }
    } catch (...) {
        handleUiException("cQLEDViewElementWidget::paintEvent");
        readable = false;
    }
    const auto rgb = static_cast<std::uint32_t>(mColor.value());
    int red = static_cast<int>((rgb >> 16) & 0xff);
    int green = static_cast<int>((rgb >> 8) & 0xff);
    int blue = static_cast<int>(rgb & 0xff);
    if (!readable) {
        red = green = blue = 0;
    } else if (!on) {
        red /= 3;
        green /= 3;
        blue /= 3;
    }
    if (mRound.value()) {
        kpi::cAbstractOut& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(&out.mutex());
        out.debugMessage("kovqt4uicontrols/led", __LINE__)
            << "Sorry, round leds are not on stock yet. :-)" << kpi::cAbstractOut::endl
            << kpi::cAbstractOut::clearDebugMessage();
        return;
    }
    const QRect lamp((width() - cLampWidth) / 2, (height() - cLampHeight) / 2, cLampWidth,
                     cLampHeight);
    QPainter painter(this);
    painter.fillRect(lamp, QColor(red, green, blue, 255));
    painter.setPen(QColor(255, 255, 255));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(lamp);
}
