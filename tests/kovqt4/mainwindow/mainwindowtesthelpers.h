// Helpers of the main-window tests: a main window on the real application of each test (the
// tests' label leaf and element factories registered), forms written for it, the control
// model's nodes, and waits for the main work queue.
#pragma once

#include "../../kov_core/exceptiontext.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../formtesthelpers.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/ckq4mainwindow.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QPointer>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

namespace kq4mwtest {

using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;

/// A fresh application per test with the tests' label leaf and element factories, and a
/// main window titled "$KNTR$Main window" on its data-view manager and locale.
class cMainWindowTest : public kq4apptest::cAppTest {
protected:
    void SetUp() override {
        cAppTest::SetUp();
        ksa::cReferenceFrame none;
        app->kmvMgr().loadDataViewElement(kovformtest::testLeafPath(), none);
        kovformtest::addTestFactories(app->kmvMgr());
        window =
            std::make_unique<cKQ4MainWindow>(app->kmvMgr(), app->liLocale(), "$KNTR$Main window");
    }
    void TearDown() override {
        window.reset();
        cAppTest::TearDown();
    }

    /// Deploys the binary form bytes into the window at place.
    kstd::tSharedObject<kmva::cDVFormBase> deploy(const kovformtest::tBytes& bytes,
                                                  const char* place, bool show = true) {
        ksa::cDeserializeBinary form = kovformtest::reader(bytes);
        return window->deployForm(form, place, app->liLocale(), args, nullptr, show);
    }

    /// The number of records of a list of the window.
    template <class L> static int count(const L& list) {
        int n = 0;
        for (auto it = list.begin(); it != list.end(); ++it)
            ++n;
        return n;
    }

    /// The node at path below the control model, or null.
    kmva::cAbstractNodeUI* controlNode(const char* path) {
        return window->ctrlModel().tryFindNode(path, kcs::cComponentAddr(0, 0));
    }
    /// The bool value of the node at path below the control model (which must exist).
    bool visible(const char* path) {
        kmva::cAbstractNodeUI* const node = controlNode(path);
        EXPECT_NE(node, nullptr) << path;
        return node != nullptr && tBoolNode(*node).value();
    }
    /// Sets the bool node at path below the control model.
    void setVisible(const char* path, bool value) {
        kmva::cAbstractNodeUI* const node = controlNode(path);
        ASSERT_NE(node, nullptr) << path;
        tBoolNode view(*node);
        view = value;
    }

    kmva::cDVDataViewArgList args;
    std::unique_ptr<cKQ4MainWindow> window;
};

/// A dialog form named name: a "VBox" of the test labels "L1" ... "Ln".
inline kovformtest::tBytes dialogForm(const char* name, int labels = 1) {
    return kovformtest::formBytes("Dialog", name,
                                  {{"VBox", kovformtest::labels(labels), "", "", {}}});
}

/// A menu form: one menu labelled label with the items given.
inline kovformtest::tBytes menuForm(const std::string& label,
                                    const std::vector<std::string>& items) {
    kovformtest::cElement menu{"Menu", {}, label, "", {}};
    for (const std::string& item : items)
        menu.children.push_back({"MenuButton", {}, item, "", {}});
    return kovformtest::formBytes("Menu", label.c_str(), {menu});
}

/// A tool-bar form: the tool-bar container with one label.
inline kovformtest::tBytes toolBarForm(const char* name) {
    kovformtest::cElement bar{"ToolBar", {{"ToolBarLabel", {}, "T1", "", {}}}, "", "", {}};
    return kovformtest::formBytes("ToolBar", name, {bar});
}

/// The untranslated text of the framework exception f throws, else "no exception".
template <class F> std::string failureOf(F f) {
    try {
        f();
    } catch (const kstd::cAbstractException& e) {
        return kovtest::exceptionText(e);
    }
    return "no exception";
}

/// The widgets of type T below widget (T need not declare Q_OBJECT).
template <class T> std::vector<T*> childrenOf(const QObject& widget) {
    std::vector<T*> found;
    for (QObject* child : widget.findChildren<QObject*>()) {
        if (T* const t = dynamic_cast<T*>(child))
            found.push_back(t);
    }
    return found;
}

/// Processes Qt's events, so the main work queue runs its due works, until done() holds or
/// ms milliseconds passed; returns done().
template <class F> bool waitFor(F done, int ms = 5000) { return QTest::qWaitFor(done, ms); }

} // namespace kq4mwtest
