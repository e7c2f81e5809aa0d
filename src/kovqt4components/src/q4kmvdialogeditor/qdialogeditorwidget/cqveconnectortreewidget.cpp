// The form editor's property table: filling it from a view property set, fitting its sizes
// and announcing the activated row.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqveconnectortreewidget.h"

#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/cabstractsignal.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwmodelchoosebutton.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwnameitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwrowwidgets.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstackeditem.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr const char* cConnectorTableSource =
    "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqveconnectortreewidget";

/// The properties of one topic, in set order.
struct cTopicGroup {
    kstd::cAsciiString topic;
    std::vector<kmva::cDVIAbstractProperty*> properties;
};

/// Switches a widget's updates off while it lives and on again at its end.
class cTableUpdatesOff {
public:
    explicit cTableUpdatesOff(QWidget& widget) : mWidget(widget) {
        mWidget.setUpdatesEnabled(false);
    }
    cTableUpdatesOff(const cTableUpdatesOff&) = delete;
    cTableUpdatesOff& operator=(const cTableUpdatesOff&) = delete;
    ~cTableUpdatesOff() { mWidget.setUpdatesEnabled(true); }

private:
    QWidget& mWidget;
};

} // namespace

cQVEConnectorTreeWidget::cQVEConnectorTreeWidget(QWidget* parent) : QTableWidget(parent) {
    connect(this, &QTableWidget::cellPressed, this, &cQVEConnectorTreeWidget::sltCellActivated);
    connect(this, &QTableWidget::cellActivated, this, &cQVEConnectorTreeWidget::sltCellActivated);
    connect(this, &QTableWidget::cellEntered, this, &cQVEConnectorTreeWidget::sltCellActivated);
    sigConnectorSelected.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigAssignNode.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigPropertyChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigCloseEditors.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigUpdateInfo.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigPropertyChanged.connect(krmi::slotCall(*this, &cQVEConnectorTreeWidget::propertiesChanged),
                               1);
}

cQVEConnectorTreeWidget::~cQVEConnectorTreeWidget() = default;

void cQVEConnectorTreeWidget::setProperties(kmva::cDVAbstractStdDMViewProperties* properties,
                                            kmva::cDVIAbstractProperty* name) {
    const cTableUpdatesOff quiet(*this);
    mpProperties = properties;
    // The view only schedules the deletion of cell widgets; they go now, so that none of
    // them hears a broadcast after its property set has gone.
    std::vector<QWidget*> previous;
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (QWidget* const w = cellWidget(r, c))
                previous.push_back(w);
        }
    }
    clear();
    for (QWidget* const w : previous)
        delete w;
    mCurrentProperty = kstd::cAsciiString();
    if (properties == nullptr && name == nullptr) {
        setColumnCount(0);
        setRowCount(0);
        return;
    }

    std::vector<cTopicGroup> groups;
    std::unordered_map<std::string, std::size_t> groupOfTopic;
    kstd::cAsciiString first;
    bool haveFirst = false;
    int propertyCount = 0;
    std::vector<kmva::cDVIAbstractProperty*> shown;
    if (name != nullptr)
        shown.push_back(name);
    if (properties != nullptr)
        for (kmva::cDVIAbstractProperty* const property : properties->properties())
            shown.push_back(property);
    for (kmva::cDVIAbstractProperty* const property : shown) {
        if (property == nullptr)
            continue;
        if (!haveFirst && property != name) {
            first = property->name();
            haveFirst = true;
        }
        const std::string topic(property->topic().c_str());
        auto [at, added] = groupOfTopic.try_emplace(topic, groups.size());
        if (added)
            groups.push_back(cTopicGroup{property->topic(), {}});
        groups[at->second].properties.push_back(property);
        ++propertyCount;
    }

    setColumnCount(3);
    setRowCount(static_cast<int>(groups.size()) + propertyCount);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < 3; ++c) {
            auto* const cell = new QTableWidgetItem(0);
            cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            setItem(r, c, cell);
        }
    }

    const QBrush headerBrush(QColor(cHeaderRed, cHeaderGreen, cHeaderBlue));
    int row = 0;
    for (const cTopicGroup& group : groups) {
        for (int c = 0; c < 3; ++c) {
            auto* const cell = new QTableWidgetItem(0);
            cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            cell->setBackground(headerBrush);
            setItem(row, c, cell);
        }
        auto* const title = new QLabel(cQPWStackedItem::trProperty(group.topic.c_str()));
        QFont bold = title->font();
        bold.setWeight(QFont::Bold);
        title->setFont(bold);
        setCellWidget(row, 0, title);
        ++row;
        for (kmva::cDVIAbstractProperty* const property : group.properties) {
            const kqpw::cRowWidgets widgets = kqpw::createRowWidgets(*this, *property);
            setCellWidget(row, 0, widgets.name);
            if (widgets.item != nullptr)
                setCellWidget(row, 1, widgets.item);
            if (widgets.binding != nullptr)
                setCellWidget(row, 2, widgets.binding);
            ++row;
        }
    }
    adjustSizes();
    mCurrentProperty = first;
}

void cQVEConnectorTreeWidget::refresh() {
    const cTableUpdatesOff quiet(*this);
    sigUpdateInfo();
    adjustSizes();
}

void cQVEConnectorTreeWidget::adjustSizes() {
    const cTableUpdatesOff quiet(*this);
    const int columns = columnCount();
    const int rows = rowCount();
    for (int c = 0; c + 1 < columns; ++c) {
        horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        int width = 0;
        for (int r = 0; r < rows; ++r) {
            if (const QWidget* const w = cellWidget(r, c))
                width = std::max(width, w->sizeHint().width());
        }
        setColumnWidth(c, width);
    }
    // Every row, the last included: its height is that of its widgets as well.
    for (int r = 0; r < rows; ++r) {
        int height = 0;
        for (int c = 0; c + 1 < columns; ++c) {
            if (const QWidget* const w = cellWidget(r, c))
                height = std::max(height, w->sizeHint().height());
        }
        setRowHeight(r, height);
    }
}

void cQVEConnectorTreeWidget::sltCellActivated(int row, int column) {
    try {
        kpi::system().debugOut.debugMessage(cConnectorTableSource, __LINE__)
            << "cQVEConnectorTreeWidget::sltCellActivated(int iRow, int iCol): " << row << " / "
            << column << "\n"
            << kpi::cAbstractOut::clearDebugMessage();
        if (const auto* const name = qobject_cast<const cQPWNameItem*>(cellWidget(row, 0))) {
            mCurrentProperty = name->property()->name();
            sigConnectorSelected(mCurrentProperty);
        }
        sigCloseEditors();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQVEConnectorTreeWidget::sltCellActivated");
    }
}

void cQVEConnectorTreeWidget::sltPropertiesChanged() { adjustSizes(); }

piVoid cQVEConnectorTreeWidget::propertiesChanged() {
    sltPropertiesChanged();
    return {};
}
