// Helpers of the property widget tests: a shown property table whose rows are made for
// properties the fixture owns, a main work queue driven by hand, and counters of the
// table's signals.
#pragma once

#include "../../kov_core/manualmainqueue.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqveconnectortreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwmodelchoosebutton.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwnameitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwrowwidgets.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kpwtest {

/// Records the names the table's sigAssignNode carries.
class cNameRecorder : public krmi::cConnectable {
public:
    piVoid slt(const kstd::cAsciiString& name) {
        names.emplace_back(name.c_str());
        return {};
    }
    std::vector<std::string> names;
};

/// Runs act on the widget that find returns, once it returns one, from the event loop that
/// shows it (a modal dialog's or a pop-up menu's). Looks every 10 ms, for at most 30 s.
inline void whenShown(std::function<QWidget*()> find, std::function<void(QWidget&)> act) {
    auto* const timer = new QTimer;
    auto* const clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, find, act] {
        QWidget* const widget = find();
        if (widget == nullptr && clock->elapsed() < 30000)
            return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (widget != nullptr)
            act(*widget);
    });
    timer->start(10);
}

/// whenShown for the next modal widget of class W.
template <class W> void whenModal(std::function<void(W&)> act) {
    whenShown([] { return qobject_cast<W*>(QApplication::activeModalWidget()); },
              [act](QWidget& w) { act(static_cast<W&>(w)); });
}

class cPropertyTableTest : public ::testing::Test {
protected:
    cPropertyTableTest() {
        table.setColumnCount(3);
        table.sigPropertyChanged.connect(changed.slot(), 1);
        table.sigCloseEditors.connect(closes.slot(), 1);
        table.sigAssignNode.connect(krmi::slotCall(assigned, &cNameRecorder::slt), 1);
        table.resize(700, 400);
        table.show();
    }

    /// A property of type P built from args, owned by the fixture.
    template <class P, class... A> P& make(A&&... args) {
        auto made = std::make_unique<P>(std::forward<A>(args)...);
        P& property = *made;
        mProperties.push_back(std::move(made));
        return property;
    }
    /// A new table row for property; its widgets placed into the cells.
    kqpw::cRowWidgets addRow(kmva::cDVIAbstractProperty& property) {
        const kqpw::cRowWidgets row = kqpw::createRowWidgets(table, property);
        const int r = table.rowCount();
        table.setRowCount(r + 1);
        table.setCellWidget(r, 0, row.name);
        if (row.item != nullptr)
            table.setCellWidget(r, 1, row.item);
        if (row.binding != nullptr)
            table.setCellWidget(r, 2, row.binding);
        table.setRowHeight(r, 28);
        return row;
    }
    /// A left mouse press on widget, as the user gives it.
    static void press(QWidget& widget) {
        QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(3, 3));
    }
    /// Runs the works due on the main work queue.
    static void runQueue() { kovtest::cManualMainQueue::process(); }
    /// The number of works named name on the main work queue.
    static unsigned int pending(const char* name) { return kovtest::cManualMainQueue::count(name); }

    kovtest::cManualMainQueue queue;
    kovtest::cCounter changed;
    kovtest::cCounter closes;
    cNameRecorder assigned;

private:
    // Before the table: the properties outlive the widgets that edit them.
    std::deque<std::unique_ptr<kmva::cDVIAbstractProperty>> mProperties;

protected:
    cQVEConnectorTreeWidget table{nullptr};
};

/// The texts of choice's entries, in order.
inline std::vector<std::string> comboEntries(const QComboBox& choice) {
    std::vector<std::string> texts;
    for (int i = 0; i < choice.count(); ++i)
        texts.push_back(choice.itemText(i).toStdString());
    return texts;
}

/// Chooses entry index of choice as a user does: current, then activated.
inline void chooseEntry(QComboBox& choice, int index) {
    choice.setCurrentIndex(index);
    Q_EMIT choice.activated(index);
}

} // namespace kpwtest
