// Helpers of the tests of the designer's model windows: a framework application with the Qt
// data-view manager and the global form arguments, components of the tests that register,
// grow and remove models, a catcher for modal message boxes, and menus and trees as text.
#pragma once

#include "../../kov_core/manualmainqueue.h"
#include "../../kovqt4/formtesthelpers.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/clilocale.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kovmodelwintest {

/// The framework application of the tests (inside the test program's Qt application): the Qt
/// data-view manager without places, the global form arguments and a locale. Its
/// components go before the manager.
class cModelTestApp : public cAbstractKovApp {
public:
    cModelTestApp()
        : cAbstractKovApp(0, nullptr), views(componentMgr(), kcs::cComponentAddr(1, 1), binding) {}
    cModelTestApp(const cModelTestApp&) = delete;
    cModelTestApp& operator=(const cModelTestApp&) = delete;
    ~cModelTestApp() override { componentMgr().removeAllComponentsNow(); }

    [[nodiscard]] bool supportsDataViewManagement() const override { return true; }
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() override { return views; }
    [[nodiscard]] kmva::cDVDataViewArgList& globalKMVArgList() override { return global; }
    [[nodiscard]] const kmva::cDVDataViewArgList& globalKMVArgList() const override {
        return global;
    }
    [[nodiscard]] kucs::cLILocale& liLocale() override { return locale; }
    [[nodiscard]] kmva::cDMDataModel& appDataModel() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("appDataModel");
    }
    bool quitLater(bool) override { return false; }

    /// Adds a new C (module manager, empty frame, then args), owned by the manager, and lets
    /// the main queue announce it.
    template <class C, class... A> C& add(A&&... args) {
        ksa::cReferenceFrame none;
        C* const component = new C(componentMgr(), none, std::forward<A>(args)...);
        componentMgr().addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(component),
                                    kcs::cComponentAddr(1, 1));
        for (int i = 0; i < 4; ++i)
            kovtest::cManualMainQueue::process();
        return *component;
    }

    kovtest::cManualMainQueue queue;
    kovformtest::cTestBinding binding;
    cKQ4KMVDataViewMgr views;
    kmva::cDVDataViewArgList global;
    kucs::cLILocale locale;
};

using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;
using tTextNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
using tBytesNode = kmva::tGenericNode<kstd::tArray<char>, kmva::cIndexModelProperties>;

/// A component of the tests with a module context and name, which owns the models and nodes
/// it makes and can destroy each of them again.
class cModelComponent : public kcs::cAbstractComponent {
public:
    cModelComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame, const char* context,
                    const char* name)
        : kcs::cAbstractComponent(mgr, frame) {
        moduleInfo().setContext(context);
        moduleInfo().setName(name);
    }
    ~cModelComponent() override {
        mNodes.clear();
        // Sub-models before their parents.
        while (!mModels.empty())
            mModels.pop_back();
    }

    /// A model registered at the root with this component as provider.
    kmva::cDMDataModel& addModel(const char* name) {
        mModels.push_back(std::make_unique<kmva::cDMDataModel>(moduleMgr(), name, *this));
        return *mModels.back();
    }
    /// A sub-model of parent.
    kmva::cDMDataModel& addSubModel(kmva::cDMDataModel& parent, const char* name) {
        mModels.push_back(std::make_unique<kmva::cDMDataModel>(name, parent, nullptr));
        return *mModels.back();
    }
    /// A node of type N with value, added to model.
    template <class N, class V>
    N& addNode(kmva::cDMDataModel& model, const char* name, const V& value) {
        auto node = std::make_unique<N>(kstd::cAsciiString(name), value);
        N& made = *node;
        mNodes.push_back(std::move(node));
        model.addNode(made);
        return made;
    }
    /// Destroys model (made here).
    void destroy(const kmva::cDMDataModel& model) { dropFrom(mModels, &model); }
    /// Destroys node (made here).
    void destroy(const kmva::cAbstractNodeUI& node) { dropFrom(mNodes, &node); }

private:
    template <class L, class T> static void dropFrom(L& list, const T* p) {
        const auto found =
            std::find_if(list.begin(), list.end(), [p](const auto& e) { return e.get() == p; });
        ASSERT_NE(found, list.end());
        list.erase(found);
    }

    std::vector<std::unique_ptr<kmva::cDMDataModel>> mModels;
    std::vector<std::unique_ptr<kmva::cAbstractNodeUI>> mNodes;
};

/// The number of elements of a framework list.
template <class L> std::size_t countOf(const L& list) {
    std::size_t n = 0;
    for (const auto& element : list) {
        (void)element;
        ++n;
    }
    return n;
}

/// The entries of menu as text: "text" for an action, "text!" for a disabled one, "-" for a
/// separator, "text[...]" for a sub-menu with its entries, joined by ", ".
inline std::string menuText(const QMenu& menu) {
    std::string text;
    for (const QAction* const action : menu.actions()) {
        if (!text.empty())
            text += ", ";
        if (action->isSeparator()) {
            text += "-";
            continue;
        }
        text += action->text().toStdString();
        if (action->menu() != nullptr)
            text += "[" + menuText(*action->menu()) + "]";
        else if (!action->isEnabled())
            text += "!";
    }
    return text;
}

/// The action reached from menu by the entry texts of path (access keys left out), or null.
inline QAction* actionAt(const QMenu& menu, const std::vector<std::string>& path) {
    const QMenu* level = &menu;
    QAction* found = nullptr;
    for (const std::string& step : path) {
        if (level == nullptr)
            return nullptr;
        found = nullptr;
        for (QAction* const action : level->actions()) {
            if (!action->isSeparator() &&
                QString(action->text()).remove(QLatin1Char('&')).toStdString() == step) {
                found = action;
                break;
            }
        }
        if (found == nullptr)
            return nullptr;
        level = found->menu();
    }
    return found;
}

/// The rows of tree, depth first, each indented by two blanks per level.
inline std::vector<std::string> treeLines(const QTreeWidget& tree) {
    std::vector<std::string> lines;
    std::vector<std::pair<const QTreeWidgetItem*, int>> stack;
    for (int i = tree.topLevelItemCount() - 1; i >= 0; --i)
        stack.emplace_back(tree.topLevelItem(i), 0);
    while (!stack.empty()) {
        const auto [item, depth] = stack.back();
        stack.pop_back();
        lines.push_back(std::string(2 * depth, ' ') + item->text(0).toStdString());
        for (int i = item->childCount() - 1; i >= 0; --i)
            stack.emplace_back(item->child(i), depth + 1);
    }
    return lines;
}

/// What a message box showed.
struct cShownBox {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
};

/// Closes every message box that opens while it lives (found by a 10 ms poll of the top-level
/// widgets), with its Discard button when it has one, and records what each one showed.
class cMessageBoxCatcher {
public:
    cMessageBoxCatcher() {
        QObject::connect(&mTimer, &QTimer::timeout, [this] { poll(); });
        mTimer.start(10);
    }

    std::vector<cShownBox> shown;

private:
    void poll() {
        for (QWidget* const widget : QApplication::topLevelWidgets()) {
            auto* const box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible())
                continue;
            cShownBox record{box->windowTitle().toStdString(), box->text().toStdString(), {}};
            for (const QAbstractButton* const button : box->buttons())
                record.buttons.push_back(button->text().toStdString());
            shown.push_back(record);
            if (QAbstractButton* const discard = box->button(QMessageBox::Discard))
                discard->click();
            else
                box->reject();
        }
    }

    QTimer mTimer;
};

} // namespace kovmodelwintest
