// A Qt component library for the form designer's tests in the Qt host, loaded as "DirectUI".
// Once its settings are applied it registers the model "Device" and opens the data model
// tree window "Data Models" (printing "[datamodels] shown"); Insert in the window adds the
// model "Job" with the sub-models "Buffer" and "State" ("[datamodels] added"), Delete
// destroys "Buffer" ("[datamodels] removed"), Escape closes the window and quits.
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/kcs/moduleentries.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4abstractcomponent.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qkmvtreeviewwidget/cqmodelviewtreewidget.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QTreeWidget>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;
using tTextNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;

/// Prints a report line on standard output at once: text, and with a tree its rows, depth
/// first, each after " | " and indented by two blanks per level.
void report(const char* text, const QTreeWidget* tree = nullptr) {
    std::string line = std::string("[datamodels] ") + text;
    if (tree != nullptr) {
        std::vector<std::pair<const QTreeWidgetItem*, int>> stack;
        for (int i = tree->topLevelItemCount() - 1; i >= 0; --i)
            stack.emplace_back(tree->topLevelItem(i), 0);
        while (!stack.empty()) {
            const auto [item, depth] = stack.back();
            stack.pop_back();
            line += " | " + std::string(2 * depth, ' ') + item->text(0).toStdString();
            for (int i = item->childCount() - 1; i >= 0; --i)
                stack.emplace_back(item->child(i), depth + 1);
        }
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class cDataModelsComponent;

/// Hands the window's keys to the component.
class cKeys : public QObject {
public:
    explicit cKeys(cDataModelsComponent& owner) : mOwner(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    cDataModelsComponent& mOwner;
};

class cDataModelsComponent : public cKQ4AbstractComponent {
public:
    cDataModelsComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
        : cKQ4AbstractComponent(mgr, frame), mKeys(*this) {
        moduleInfo().setName("KQ4DataModelsTest");
    }
    ~cDataModelsComponent() override {
        // The window goes before the models it shows.
        mWindow.reset();
    }

    void applySettings() override {
        kmva::cDMDataModel& device = model("Device");
        node<tBoolNode>(device, "Connected", true);
        node<tTextNode>(device, "Serial", kucs::cString("Q-0042"));
        node<tDoubleNode>(device, "Temperature", 41.5);
        node<tIntNode>(device, "Errors", -3);
        mWindow = std::make_unique<cQModelViewTreeWidget>(nullptr, &app().kmvMgr());
        mWindow->setWindowTitle(QStringLiteral("Data Models"));
        mWindow->resize(520, 440);
        mWindow->installEventFilter(&mKeys);
        mWindow->expandAll();
        mWindow->show();
        report("shown", mWindow.get());
    }

    /// A key of the window: true when it was handled.
    bool key(int code) {
        if (code == Qt::Key_Insert && mpJob == nullptr) {
            mpJob = &model("Job");
            node<tTextNode>(*mpJob, "Name", kucs::cString("Program and verify"));
            mpBuffer = &subModel(*mpJob, "Buffer");
            node<tIntNode>(*mpBuffer, "Size", 65536);
            node<tTextNode>(*mpBuffer, "Checksum", kucs::cString("0x1A2B"));
            kmva::cDMDataModel& state = subModel(*mpJob, "State");
            node<tBoolNode>(state, "Busy", false);
            node<tDoubleNode>(state, "Progress", 0.25);
            done("added");
            return true;
        }
        if (code == Qt::Key_Delete && mpBuffer != nullptr) {
            for (auto it = mModels.begin(); it != mModels.end(); ++it) {
                if (it->get() == mpBuffer) {
                    mModels.erase(it);
                    break;
                }
            }
            mpBuffer = nullptr;
            done("removed");
            return true;
        }
        if (code == Qt::Key_Escape) {
            mWindow->close();
            app().quitLater(true);
            return true;
        }
        return false;
    }

private:
    kmva::cDMDataModel& model(const char* name) {
        mModels.push_back(std::make_unique<kmva::cDMDataModel>(moduleMgr(), name, *this));
        return *mModels.back();
    }
    kmva::cDMDataModel& subModel(kmva::cDMDataModel& parent, const char* name) {
        mModels.push_back(std::make_unique<kmva::cDMDataModel>(name, parent, nullptr));
        return *mModels.back();
    }
    template <class N, class V>
    void node(kmva::cDMDataModel& owner, const char* name, const V& value) {
        mNodes.push_back(std::make_unique<N>(kstd::cAsciiString(name), value));
        owner.addNode(*mNodes.back());
    }
    /// Shows the whole tree, paints it now and reports.
    void done(const char* what) {
        mWindow->expandAll();
        mWindow->repaint();
        report(what, mWindow.get());
    }

    std::vector<std::unique_ptr<kmva::cAbstractNodeUI>> mNodes;
    std::vector<std::unique_ptr<kmva::cDMDataModel>> mModels;
    kmva::cDMDataModel* mpJob = nullptr;
    kmva::cDMDataModel* mpBuffer = nullptr;
    cKeys mKeys;
    std::unique_ptr<cQModelViewTreeWidget> mWindow;
};

bool cKeys::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    try {
        return mOwner.key(static_cast<QKeyEvent*>(event)->key());
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("KQ4DataModelsTest key");
        return true;
    }
}

} // namespace

KOV_MODULE_COMPONENT(cDataModelsComponent)
KOV_MODULE_VERSIONS(1, 0, 2, 0)
