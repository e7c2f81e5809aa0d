// The form editor's property table: its broadcast signals.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqveconnectortreewidget.h"

#include "kov_core/rmi/cabstractsignal.h"

cQVEConnectorTreeWidget::cQVEConnectorTreeWidget(QWidget* parent) : QTableWidget(parent) {
    sigAssignNode.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigPropertyChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigCloseEditors.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigUpdateInfo.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cQVEConnectorTreeWidget::~cQVEConnectorTreeWidget() = default;
