// A Qt component library for the form designer's tests in the Qt host, loaded as "DirectUI".
// Once its settings are applied it shows the window "PushButton Properties": a property
// table with one row per view property of a push button. It prints "[propertytable] shown"
// with the screen centres of the "FontSize" value item and of the "Label" binding button,
// "[propertytable] <name> page <n>" when either changes its page, "[propertytable] changed
// <binding>" with the Label binding after every property change; Escape closes and quits.
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/kcs/moduleentries.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4/src/q4assist/ckq4abstractcomponent.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqveconnectortreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwmodelchoosebutton.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwnameitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwrowwidgets.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstackeditem.h"
#include "mva2/kov_mva/view/std/cdvstdbuttonviewproperties.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QShortcut>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>

namespace {

void reportTable(const std::string& text) {
    std::printf("[propertytable] %s\n", text.c_str());
    std::fflush(stdout);
}

std::string centreOf(const QWidget& widget) {
    const QPoint c = widget.mapToGlobal(widget.rect().center());
    return std::to_string(c.x()) + "," + std::to_string(c.y());
}

class cPropertyTableComponent : public cKQ4AbstractComponent {
public:
    cPropertyTableComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
        : cKQ4AbstractComponent(mgr, frame) {
        moduleInfo().setName("KQ4PropertyTableTest");
    }
    ~cPropertyTableComponent() override {
        // The widgets go before the properties they edit.
        mWindow.reset();
    }

    void applySettings() override {
        mProperties.addProperties();
        mWindow = std::make_unique<QWidget>();
        mWindow->setWindowTitle(QStringLiteral("PushButton Properties"));
        auto* const layout = new QHBoxLayout(mWindow.get());
        mpTable = new cQVEConnectorTreeWidget(mWindow.get());
        layout->addWidget(mpTable);
        mpTable->setColumnCount(3);
        mpTable->horizontalHeader()->hide();
        mpTable->verticalHeader()->hide();
        mpTable->horizontalHeader()->setStretchLastSection(true);
        mpTable->setAlternatingRowColors(true);
        for (kmva::cDVIAbstractProperty* const property : mProperties.properties())
            addRow(*property);
        mpTable->resizeColumnsToContents();
        mpTable->resizeRowsToContents();
        mpTable->sigPropertyChanged.connect(
            krmi::slotCall(*this, &cPropertyTableComponent::sltChanged), 1);
        auto* const escape = new QShortcut(QKeySequence(Qt::Key_Escape), mWindow.get());
        QObject::connect(escape, &QShortcut::activated, mWindow.get(), [this] {
            try {
                mWindow->close();
                app().quitLater(true);
            } catch (...) {
                cKQ4ExceptionHandler::handleCurrent("KQ4PropertyTableTest escape");
            }
        });
        mWindow->resize(760, 460);
        mWindow->show();
        // The centres are right once the window has been placed and laid out.
        QTimer::singleShot(300, mWindow.get(), [this] {
            if (mpFontSize == nullptr || mpLabelBinding == nullptr) {
                reportTable("rows missing");
                return;
            }
            reportTable("shown FontSize=" + centreOf(*mpFontSize) +
                        " Label=" + centreOf(*mpLabelBinding));
        });
    }

    piVoid sltChanged() {
        reportTable("changed " + std::string(mProperties.mLabel.binding().toString().c_str()));
        return {};
    }

private:
    void addRow(kmva::cDVIAbstractProperty& property) {
        const kqpw::cRowWidgets row = kqpw::createRowWidgets(*mpTable, property);
        const int r = mpTable->rowCount();
        mpTable->setRowCount(r + 1);
        mpTable->setCellWidget(r, 0, row.name);
        if (row.item != nullptr)
            mpTable->setCellWidget(r, 1, row.item);
        if (row.binding != nullptr)
            mpTable->setCellWidget(r, 2, row.binding);
        const std::string name = property.name().c_str();
        if (name == "FontSize")
            mpFontSize = watch(qobject_cast<QStackedWidget*>(row.item), name);
        if (name == "Label" && row.binding != nullptr)
            mpLabelBinding = watch(row.binding, name + " binding");
    }
    QStackedWidget* watch(QStackedWidget* stack, const std::string& name) {
        if (stack != nullptr) {
            QObject::connect(stack, &QStackedWidget::currentChanged, stack, [name](int page) {
                reportTable(name + " page " + std::to_string(page));
            });
        }
        return stack;
    }

    kmva::cDVStdButtonViewProperties mProperties{kmva::cDVStdButtonViewProperties::PushButton};
    std::unique_ptr<QWidget> mWindow;
    cQVEConnectorTreeWidget* mpTable = nullptr;
    QStackedWidget* mpFontSize = nullptr;
    QStackedWidget* mpLabelBinding = nullptr;
};

} // namespace

KOV_MODULE_COMPONENT(cPropertyTableComponent)
KOV_MODULE_VERSIONS(1, 0, 2, 0)
