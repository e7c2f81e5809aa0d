// cQPBViewElementWidget: the element widget of the progress bar and of the tool-bar progress
// bar: an integer node painted as a bar (0 to 100 percent), an error (negative) or a moving
// busy band (above 100), with a text fitted into the bar.
#pragma once

#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"

#include <QColor>
#include <QWidget>

class QFont;
class QRect;
class QString;
class QTimer;
class cQPBViewProperties;

/// Bases in the frame's order: QWidget, the element view, the property watch. Borrows the
/// manager and the locale; owns its view property holders and the busy timer, which exists
/// only while a value above 100 is shown. Paints everything itself; a value change only
/// schedules a repaint, so values may arrive at any rate. Main thread only.
class cQPBViewElementWidget : public QWidget, public cKQ4ElementView {
    Q_OBJECT

public:
    /// The busy timer's interval in milliseconds.
    static constexpr int cBusyInterval = 30;

    /// Builds the element, binds its node (an integer), then its view properties, and applies
    /// them.
    cQPBViewElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                          kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                          const kio::cSearchPaths& paths, const cQPBViewProperties& properties);
    ~cQPBViewElementWidget() override;

    /// 24 x 22.
    [[nodiscard]] QSize minimumSizeHint() const override;

    /// The colour of an "RRGGBB" text: black for texts of one character or none and for texts
    /// that are not hexadecimal; a longer text loses its first character ("#RRGGBB"); "RRGG"
    /// stands for RRGG00 and "RR" for RR0000. Alpha 255.
    [[nodiscard]] static QColor colorFromText(const kucs::cString& text);

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    /// A new "BackgroundColor" is parsed; any change repaints.
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    /// The busy timer: the band moves by its step, turning at 0 and 100.
    void uiSltTimer();

private:
    /// Deletes the busy timer, if there is one.
    void stopBusy();
    /// The text shown: "Label" (translated when "TranslateLabel"), else the percentage when
    /// showPercent.
    [[nodiscard]] QString barText(int percent, bool showPercent) const;
    /// The largest font size from start (1 when start is 0) down, then up to limit (0: none),
    /// at which text fits into box; font gets that size and box the text's bounding
    /// rectangle. 0 when no size fits (font and box unchanged then).
    static int fitText(int start, const QString& text, QRect& box, QFont& font, int limit);

    cKQ4PropertyValue<kucs::cString> mLabel;
    cKQ4PropertyValue<bool> mTranslateLabel;
    cKQ4PropertyValue<bool> mIncreaseFont;
    cKQ4PropertyValue<bool> mShowPercentLavel;
    cKQ4PropertyValue<kucs::cString> mBackgroundColor;
    QTimer* mpBusyTimer = nullptr;
    int mBusyPosition = 0;
    int mBusyStep = 4;
    int mFontSize = 0;
    QColor mBackground;
};
