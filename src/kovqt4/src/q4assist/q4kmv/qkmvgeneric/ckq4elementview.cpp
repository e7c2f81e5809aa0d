// The framework half of the model-bound element widgets: construction steps shared by all
// of them, texts through the form's locale, images and icons, focus and form launches.
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"

#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/cdelayeddialogexec.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4basicwidgetproperties.h"
#include "kovqt4/src/q4assist/qstr.h"

#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QPixmap>
#include <QString>
#include <climits>

cKQ4ElementView::cKQ4ElementView(const kmva::cDMDataModelDescriptor& desc,
                                 kmva::cDVDataViewArgList& args, kmva::cDVAbstractDataViewMgr& mgr,
                                 kucs::cLILocale& locale, const kio::cSearchPaths& paths)
    : cDVAbstractModelElementView(desc, args, mgr), mDescriptor(desc), mpLocale(&locale),
      mSearchPaths(paths) {}

cKQ4ElementView::~cKQ4ElementView() = default;

QString cKQ4ElementView::translated(const kucs::cString& text) const {
    return qstrTranslated(*mpLocale, text);
}

void cKQ4ElementView::showButtonText(QAbstractButton& button, const kucs::cString& label,
                                     const kucs::cString& shortcut) const {
    button.setText(translated(label));
    // An empty shortcut would drop the mnemonic setText registered for the label's '&'.
    const QString keys = translated(shortcut);
    if (!keys.isEmpty())
        button.setShortcut(QKeySequence(keys));
}

QImage cKQ4ElementView::decodeImage(const kstd::tArray<char>& bytes) {
    QImage image;
    // Qt counts the bytes in an int.
    if (bytes.length() != 0 && bytes.length() <= static_cast<unsigned int>(INT_MAX))
        image.loadFromData(reinterpret_cast<const uchar*>(bytes.data(false)),
                           static_cast<int>(bytes.length()));
    return image;
}

QIcon cKQ4ElementView::makeIcon(const kstd::tArray<char>& normal,
                                const kstd::tArray<char>& checked) {
    QIcon icon;
    auto add = [&icon](const kstd::tArray<char>& bytes, QIcon::State state) {
        const QImage image = decodeImage(bytes);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal, state);
    };
    add(normal, QIcon::Off);
    add(checked, QIcon::On);
    return icon;
}

void cKQ4ElementView::createWidgetProperties(QWidget& widget,
                                             const kmva::cDVStdWidgetViewProperties& properties) {
    mpWidgetProperties.reset(new cKQ4BasicWidgetProperties(widget, viewMgr(), argList(), *mpLocale,
                                                           properties, &mDescriptor));
}

void cKQ4ElementView::notifyFocused(bool focused) noexcept {
    try {
        if (cKQ4BasicWidgetProperties* const p = mpWidgetProperties.get())
            p->notifyFocused(focused);
    } catch (...) {
        handleUiException("cKQ4ElementView::notifyFocused");
    }
}

void cKQ4ElementView::launchForm(const kucs::cString& file) {
    cDelayedDialogExec::launch(viewMgr(), file, *mpLocale, argList(), mSearchPaths);
}

void cKQ4ElementView::writeToggle(bool checked, const cKQ4PropertyValue<kucs::cString>& text,
                                  const cKQ4PropertyValue<std::int64_t>& number) {
    if (auto* const flag = mNodeViews.boolNode())
        flag->object() = checked;
    else if (auto* const string = mNodeViews.stringNode())
        string->object() = text.value();
    else if (auto* const integer = mNodeViews.int64Node())
        integer->object() = number.value();
    else
        return;
    submitLater();
    nodeValueChanged();
}

void cKQ4ElementView::handleUiException(const char* where) noexcept {
    cKQ4ExceptionHandler::handleCurrent(where);
}
