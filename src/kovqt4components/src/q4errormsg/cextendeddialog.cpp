// The details window of the error dialog.
#include "kovqt4components/src/q4errormsg/cextendeddialog.h"

#include "kov_core/pi/pistacktrace.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kq4errorbox {

bool cUnsortedItem::operator<(const QTreeWidgetItem& other) const {
    const auto* const unsorted = dynamic_cast<const cUnsortedItem*>(&other);
    return unsorted ? mIndex < unsorted->mIndex : QTreeWidgetItem::operator<(other);
}

cExtendedDialog::cExtendedDialog(QWidget* dialog) : QWidget(dialog, Qt::Window) {
    auto* const layout = new QVBoxLayout(this);
    mpChain = new QTreeWidget(this);
    mpChain->setHeaderLabels({QStringLiteral("Error"), QStringLiteral("Source")});
    mpChain->setRootIsDecorated(false);
    layout->addWidget(mpChain);
    auto* const row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Stack:"), this));
    row->addStretch();
    layout->addLayout(row);
    mpTree = new QTreeWidget(this);
    mpTree->setHeaderLabels({QStringLiteral("Function")});
    layout->addWidget(mpTree);
    setWindowTitle(QStringLiteral("Details..."));
    resize(560, 360);
}

void cExtendedDialog::placeBesideDialog() {
    const QWidget* const dialog = parentWidget();
    if (!dialog)
        return;
    const QRect beside = dialog->frameGeometry();
    QScreen* const screen = dialog->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(beside.topLeft(), size());
    const QSize frame = frameGeometry().size().expandedTo(size());
    QPoint at(beside.right() + 8, beside.top());
    if (at.x() + frame.width() > area.right())
        at.setX(beside.left() - 8 - frame.width());
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - frame.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
    move(at);
}

void cExtendedDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void cExtendedDialog::showStack(const kstd::cAbstractException& e) {
    mpChain->clear();
    for (const kstd::cAbstractException* link = &e; link; link = link->history()) {
        auto* const item = new QTreeWidgetItem;
        item->setText(0, QString::fromLatin1(link->typeName().c_str()) + QStringLiteral(": ") +
                             QString::fromUtf8(link->what()));
        if (*link->sourceFileName() != '\0')
            item->setText(1, QString::fromUtf8(link->sourceFileName()) + QLatin1Char(':') +
                                 QString::number(link->sourceFileLine()));
        mpChain->addTopLevelItem(item);
    }
    mpChain->resizeColumnToContents(0);
    mpTree->clear();
    const unsigned int* const trace = e.backtrace();
    if (!trace)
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
