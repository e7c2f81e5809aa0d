// The details window of the error dialog.
#include "kovqt4components/src/q4errormsg/cextendeddialog.h"

#include "kov_core/pi/pistacktrace.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kq4errorbox {

bool cUnsortedItem::operator<(const QTreeWidgetItem& other) const {
    const auto* const unsorted = dynamic_cast<const cUnsortedItem*>(&other);
    return unsorted ? mIndex < unsorted->mIndex : QTreeWidgetItem::operator<(other);
}

cExtendedDialog::cExtendedDialog() : QWidget(nullptr) {
    auto* const layout = new QVBoxLayout(this);
    auto* const row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Stack:"), this));
    row->addStretch();
    layout->addLayout(row);
    mpTree = new QTreeWidget(this);
    mpTree->setHeaderLabels({QStringLiteral("Function")});
    layout->addWidget(mpTree);
    setWindowTitle(QStringLiteral("Details..."));
}

void cExtendedDialog::showStack(const kstd::cAbstractException& e) {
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
