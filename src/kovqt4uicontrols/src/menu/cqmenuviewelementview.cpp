// The menu element: a QMenu with its title, icon and enabled state from view properties.
#include "kovqt4uicontrols/src/menu/cqmenuviewelementview.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/view/std/cdvstdmenuviewproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

cQMenuViewElementView::cQMenuViewElementView(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                                             const kmva::cDVDataViewArgList& args,
                                             kucs::cLILocale& locale,
                                             const kmva::cDVStdMenuViewProperties& properties)
    : QMenu(parent), mMgr(mgr), mLocale(locale), mArgs(args) {
    locale.sigLocaleChanged.connect(
        krmi::slotCall(*this, &cQMenuViewElementView::sltLanguageChanged), 1);
    mLabel.bind(*this, mMgr, mArgs, properties.mLabel, nullptr);
    mPixmap.bind(*this, mMgr, mArgs, properties.mPixmap, nullptr);
    mEnabled.bind(*this, mMgr, mArgs, properties.mEnabled, nullptr);
    // A Label bound to a node writes "Menu" into that node.
    if (mLabel.value().empty())
        mLabel.setValue(kucs::cString("Menu"));
    notifyViewPropertiesChanged(nullptr);
}

cQMenuViewElementView::~cQMenuViewElementView() = default;

QIcon cQMenuViewElementView::iconOf(const kstd::tArray<char>& bytes) {
    QIcon icon;
    const QImage image = cKQ4ElementView::decodeImage(bytes);
    if (!image.isNull()) {
        const QPixmap pixmap = QPixmap::fromImage(image);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    }
    return icon;
}

void cQMenuViewElementView::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (mPixmap.reports(changed))
        setIcon(iconOf(mPixmap.value()));
    if (mEnabled.reports(changed))
        setEnabled(mEnabled.value());
    if (mLabel.reports(changed))
        sltLanguageChanged();
}

piVoid cQMenuViewElementView::sltLanguageChanged() {
    QString title = qstrTranslated(mLocale, mLabel.value());
    // A name a node gives (a buffer's) has no access key: its first letter becomes one.
    if (mLabel.nodeView() != nullptr && !title.contains(QLatin1Char('&')))
        for (qsizetype i = 0; i < title.size(); ++i)
            if (title[i].isLetterOrNumber()) {
                title.insert(i, QLatin1Char('&'));
                break;
            }
    setTitle(title);
    return {};
}
