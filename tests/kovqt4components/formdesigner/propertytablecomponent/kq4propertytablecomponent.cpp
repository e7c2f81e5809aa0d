// A Qt component library for the form designer's tests in the Qt host, loaded as "DirectUI".
// Once its settings are applied it shows the window "PushButton Properties": the property
// table filled with the view properties of a push button. It prints "[propertytable] shown"
// with the screen centres of the "FontSize" value item and of the "Label" binding button and
// the window position of the first topic header's empty cell, "[propertytable] <name> page
// <n>" when either changes its page, "[propertytable] changed <binding>" with the Label
// binding after every property change. F3 opens the icon dialog over the folder named by
// KOV_TEST_ICON_ROOT and prints "[propertytable] icons <rows>" once its search has ended;
// Escape closes the table and quits.
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/kcs/moduleentries.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4/src/q4assist/ckq4abstractcomponent.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqveconnectortreewidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwmodelchoosebutton.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwnameitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstackeditem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/icondialog/cqicondialog.h"
#include "mva2/kov_mva/view/std/cdvstdbuttonviewproperties.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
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
        mIcons.reset();
        mWindow.reset();
    }

    void applySettings() override {
        mProperties.addProperties();
        mWindow = std::make_unique<QWidget>();
        mWindow->setWindowTitle(QStringLiteral("PushButton Properties"));
        auto* const layout = new QHBoxLayout(mWindow.get());
        mpTable = new cQVEConnectorTreeWidget(mWindow.get());
        layout->addWidget(mpTable);
        mpTable->setProperties(&mProperties);
        for (int r = 0; r < mpTable->rowCount(); ++r)
            watchRow(r);
        mpTable->sigPropertyChanged.connect(
            krmi::slotCall(*this, &cPropertyTableComponent::sltChanged), 1);
        auto* const icons = new QShortcut(QKeySequence(Qt::Key_F3), mWindow.get());
        QObject::connect(icons, &QShortcut::activated, mWindow.get(), [this] {
            try {
                openIcons();
            } catch (...) {
                cKQ4ExceptionHandler::handleCurrent("KQ4PropertyTableTest icons");
            }
        });
        auto* const escape = new QShortcut(QKeySequence(Qt::Key_Escape), mWindow.get());
        QObject::connect(escape, &QShortcut::activated, mWindow.get(), [this] {
            try {
                mWindow->close();
                app().quitLater(true);
            } catch (...) {
                cKQ4ExceptionHandler::handleCurrent("KQ4PropertyTableTest escape");
            }
        });
        mWindow->resize(900, 960);
        mWindow->show();
        // The centres are right once the window has been placed and laid out.
        QTimer::singleShot(300, mWindow.get(), [this] {
            if (mpFontSize == nullptr || mpLabelBinding == nullptr) {
                reportTable("rows missing");
                return;
            }
            const QRect header = mpTable->visualRect(mpTable->model()->index(0, 1));
            const QPoint at = mpTable->viewport()->mapTo(mWindow.get(), header.center());
            reportTable("shown FontSize=" + centreOf(*mpFontSize) +
                        " Label=" + centreOf(*mpLabelBinding) +
                        " Header=" + std::to_string(at.x()) + "," + std::to_string(at.y()));
        });
    }

    piVoid sltChanged() {
        reportTable("changed " + std::string(mProperties.mLabel.binding().toString().c_str()));
        return {};
    }

private:
    /// Watches the FontSize value item and the Label binding button of row r.
    void watchRow(int r) {
        const auto* const name = qobject_cast<const cQPWNameItem*>(mpTable->cellWidget(r, 0));
        if (name == nullptr)
            return;
        const std::string text = name->property()->name().c_str();
        if (text == "FontSize")
            mpFontSize = watch(qobject_cast<QStackedWidget*>(mpTable->cellWidget(r, 1)), text);
        if (text == "Label")
            mpLabelBinding =
                watch(qobject_cast<QStackedWidget*>(mpTable->cellWidget(r, 2)), text + " binding");
    }
    /// Shows the icon dialog (not modal) and reports its rows when the search has ended.
    void openIcons() {
        const char* const root = std::getenv("KOV_TEST_ICON_ROOT");
        mIcons =
            std::make_unique<cQIconDialog>(nullptr, kucs::cString(root != nullptr ? root : ""));
        mIcons->resize(640, 520);
        mIcons->show();
        auto* const poll = new QTimer(mIcons.get());
        QObject::connect(poll, &QTimer::timeout, mIcons.get(), [this, poll] {
            if (mIcons->isSearching())
                return;
            poll->stop();
            reportTable("icons " + std::to_string(mIcons->ui().mpPreviewTree->topLevelItemCount()));
        });
        poll->start(50);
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
    std::unique_ptr<cQIconDialog> mIcons;
    cQVEConnectorTreeWidget* mpTable = nullptr;
    QStackedWidget* mpFontSize = nullptr;
    QStackedWidget* mpLabelBinding = nullptr;
};

} // namespace

KOV_MODULE_COMPONENT(cPropertyTableComponent)
KOV_MODULE_VERSIONS(1, 0, 2, 0)
