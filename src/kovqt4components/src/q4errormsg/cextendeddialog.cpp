// The details window of the error dialog.
#include "kovqt4components/src/q4errormsg/cextendeddialog.h"

#include "kov_core/pi/pistacktrace.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/qstr.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kq4errorbox {

namespace {

QString trDetails(const char* text) { return QCoreApplication::translate("cExtendedDialog", text); }

} // namespace

bool cUnsortedItem::operator<(const QTreeWidgetItem& other) const {
    const auto* const unsorted = dynamic_cast<const cUnsortedItem*>(&other);
    return unsorted ? mIndex < unsorted->mIndex : QTreeWidgetItem::operator<(other);
}

cExtendedDialog::cExtendedDialog(QWidget* dialog) : QWidget(dialog, Qt::Window) {
    auto* const layout = new QVBoxLayout(this);
    mpChain = new QTreeWidget(this);
    mpChain->setHeaderLabels({trDetails("Error"), trDetails("Source")});
    mpChain->setRootIsDecorated(false);
    // "Source" keeps the room its texts and heading need; "Error" takes the rest, its texts
    // whole as tool tips.
    mpChain->header()->setStretchLastSection(false);
    mpChain->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    mpChain->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    layout->addWidget(mpChain);
    auto* const row = new QHBoxLayout;
    mpStackLabel = new QLabel(trDetails("Stack:"), this);
    row->addWidget(mpStackLabel);
    row->addStretch();
    layout->addLayout(row);
    mpTree = new QTreeWidget(this);
    mpTree->setHeaderLabels({trDetails("Function")});
    layout->addWidget(mpTree);
    setWindowTitle(trDetails("Details..."));
    resize(560, 360);
}

void cExtendedDialog::placeBesideDialog() {
    const QWidget* const dialog = parentWidget();
    if (!dialog)
        return;
    const QRect beside = dialog->frameGeometry();
    QScreen* const screen = dialog->screen();
    const QRect area = screen ? screen->availableGeometry() : beside.adjusted(-2000, 0, 2000, 0);
    constexpr int cGap = 8;
    // The side with more room, the window narrowed to fit it when it must be.
    const int right = area.right() - beside.right() - cGap;
    const int left = beside.left() - area.left() - cGap;
    const int wide = std::min(width(), std::max(std::max(right, left), 200));
    resize(wide, height());
    const int x = right >= wide || right >= left ? beside.right() + 1 + cGap
                                                 : beside.left() - cGap - wide;
    const int y = std::clamp(beside.top(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - height()));
    move(std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - wide)), y);
}

void cExtendedDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void cExtendedDialog::showStack(const kstd::cAbstractException& e, kucs::cLILocale* locale) {
    mpChain->clear();
    int number = 0;
    for (const kstd::cAbstractException* link = &e; link; link = link->history(), ++number) {
        auto* const item = new QTreeWidgetItem;
        const kucs::cLIMessage* const message = link->liMessage();
        const QString text = locale && message && !message->key().empty()
                                 ? qstr(locale->translate(*message))
                                 : QString::fromUtf8(link->what());
        // The error window shows the texts: here each element's place in the chain and its
        // class, the text only as a tool tip, and where it arose.
        const QString place = number == 0 ? trDetails("Error") : trDetails("Cause %1").arg(number);
        item->setText(0, place + QStringLiteral(" (") +
                             QString::fromLatin1(link->typeName().c_str()) + QLatin1Char(')'));
        item->setToolTip(0, text);
        const char* const file = link->sourceFileName();
        if (file != nullptr && *file != '\0') {
            // The file's name keeps the column narrow; its path is the tool tip.
            const QString path = QString::fromUtf8(file) + QLatin1Char(':') +
                                 QString::number(link->sourceFileLine());
            item->setText(1, path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
            item->setToolTip(1, path);
        } else if (link->sourceFileLine() != 0) // a line of the file its text names
            item->setText(1, trDetails("line %1").arg(link->sourceFileLine()));
        else
            item->setText(1, trDetails("not recorded"));
        mpChain->addTopLevelItem(item);
    }
    // Wide enough for both columns whole where the screen has the room.
    const QHeaderView& header = *mpChain->header();
    const QAbstractItemView& view = *mpChain; // where the column hint is public
    const int needed = std::max(view.sizeHintForColumn(0), header.sectionSizeHint(0)) +
                       std::max(view.sizeHintForColumn(1), header.sectionSizeHint(1)) +
                       layout()->contentsMargins().left() + layout()->contentsMargins().right() +
                       2 * mpChain->frameWidth();
    const QScreen* const shown = screen();
    const int most = shown ? shown->availableGeometry().width() * 3 / 4 : needed;
    if (needed > width())
        resize(std::min(needed, most), height());
    mpTree->clear();
    const unsigned int* const trace = e.backtrace();
    // An empty "Stack:" says nothing: it shows only with the frames it lists.
    const bool frames = trace != nullptr && trace[0] != 0;
    mpStackLabel->setVisible(frames);
    mpTree->setVisible(frames);
    if (!frames)
        return;
    QTreeWidgetItem* first = nullptr;
    for (unsigned int i = 0; i < kstd::cAbstractException::cBacktraceSize && trace[i] != 0; ++i) {
        kstd::cAsciiString name;
        // Unresolved, the name is "0x" and the address in hexadecimal.
        (void)piResolveAddress(trace[i], name);
        auto* const item = new cUnsortedItem(static_cast<int>(i));
        item->setText(0, QString::fromLatin1(name.c_str()));
        if (first)
            first->addChild(item);
        else
            mpTree->addTopLevelItem(first = item);
    }
    if (first)
        first->setExpanded(true);
}

} // namespace kq4errorbox
