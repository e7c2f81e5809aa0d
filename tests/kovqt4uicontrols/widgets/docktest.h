// Helpers of the tests of the menu dock, model menu and linear dock plug-ins: the view
// plug-in fixture with them (and the menu and menu item) loaded, and binary forms of their
// elements with the view properties written in the order the elements read them.
#pragma once

#include "../../kovqt4/formbytes.h"
#include "kov_core/sa/ccontext.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "viewplugintest.h"

#include <QAction>
#include <QMenu>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kovviewtest {

/// The libraries of these tests, loaded beside those of viewplugintest.h.
inline const std::vector<std::string>& dockPlugIns() {
    static const std::vector<std::string> names = {"KPQtKMVMenuBar", "KPQtKMVMenuPushButton",
                                                   "KPQtKMVDockMenu", "KPQtKMVModelMenu",
                                                   "KPQtKMVLineDock"};
    return names;
}

using kovformtest::cElement;
using tWrite = std::function<void(ksa::cAbstractSerializer&)>;

/// View property values of an element, written in the order they are added.
class cProps {
public:
    cProps& text(const char* name, const char* value) {
        return add([n = std::string(name), v = std::string(value)](ksa::cAbstractSerializer& s) {
            s.newLabel(n.c_str()).store(kstd::cAsciiString(v.c_str()));
        });
    }
    cProps& flag(const char* name, bool value) {
        return add([n = std::string(name), value](ksa::cAbstractSerializer& s) {
            s.newLabel(n.c_str()).store(value);
        });
    }
    cProps& number(const char* name, std::int64_t value) {
        return add([n = std::string(name), value](ksa::cAbstractSerializer& s) {
            s.newLabel(n.c_str()).store(value);
        });
    }
    /// The property name bound to the node element of the argument parameter.
    cProps& bound(const char* name, const char* parameter, const char* element) {
        return add([n = std::string(name) + "Model", p = std::string(parameter),
                    e = std::string(element)](ksa::cAbstractSerializer& s) {
            s.newLabel(n.c_str());
            ksa::cContext context(s.newContext(nullptr));
            kmva::cDMDataModelDescriptor(p.c_str(), e.c_str()) >> s;
            context.release();
        });
    }
    [[nodiscard]] tWrite write() const {
        return [writes = mWrites](ksa::cAbstractSerializer& s) {
            for (const tWrite& w : writes)
                w(s);
        };
    }

private:
    cProps& add(tWrite w) {
        mWrites.push_back(std::move(w));
        return *this;
    }
    std::vector<tWrite> mWrites;
};

/// A menu item of the menu item plug-in that fires nothing (no node), labelled label.
inline cElement menuItem(const char* label) {
    return {"MenuButton", {}, label, "", cProps().text("ModelType", "std-void").write()};
}

/// A menu element labelled label holding children.
inline cElement menu(const char* label, std::vector<cElement> children) {
    return {"Menu", std::move(children), label, "", {}};
}

/// The texts of menu's entries in order; a separator is "-", a sub-menu entry ends with
/// ">", a hidden entry is left out.
inline std::vector<std::string> entries(const QMenu& menu) {
    std::vector<std::string> out;
    for (const QAction* const a : menu.actions()) {
        if (!a->isVisible())
            continue;
        std::string t = a->isSeparator() ? std::string("-") : a->text().toStdString();
        if (a->menu() != nullptr)
            t += ">";
        out.push_back(t);
    }
    return out;
}

/// The visible entry of menu whose text is text, or null.
inline QAction* entry(const QMenu& menu, const char* text) {
    for (QAction* const a : menu.actions())
        if (a->isVisible() && a->text() == QString::fromUtf8(text))
            return a;
    return nullptr;
}

/// The view plug-in fixture with the plug-ins above loaded.
/// Sub-models below a group that a test makes and destroys by path ("b.d"); the rest go
/// deepest first at the end, as a model does not own its sub-models.
class cSubModels {
public:
    explicit cSubModels(kmva::cDMDataModel& group) : mGroup(group) {}
    ~cSubModels() {
        while (!mModels.empty())
            mModels.erase(std::prev(mModels.end()));
    }
    cSubModels(const cSubModels&) = delete;
    cSubModels& operator=(const cSubModels&) = delete;

    /// Makes the sub-model path; its parent must exist.
    kmva::cDMDataModel& add(const std::string& path) {
        const std::size_t dot = path.rfind('.');
        kmva::cDMDataModel& parent =
            dot == std::string::npos ? mGroup : *mModels.at(path.substr(0, dot));
        const std::string name = dot == std::string::npos ? path : path.substr(dot + 1);
        auto& slot = mModels[path];
        slot = std::make_unique<kmva::cDMDataModel>(name.c_str(), parent, nullptr);
        return *slot;
    }
    /// Destroys the sub-model path and, first, the ones below it.
    void drop(const std::string& path) {
        for (auto at = mModels.begin(); at != mModels.end();) {
            if (at->first.rfind(path + ".", 0) == 0)
                at = mModels.erase(at);
            else
                ++at;
        }
        mModels.erase(path);
    }
    kmva::cDMDataModel& at(const std::string& path) { return *mModels.at(path); }

private:
    kmva::cDMDataModel& mGroup;
    std::map<std::string, std::unique_ptr<kmva::cDMDataModel>> mModels;
};

class cDockTest : public cViewPluginTest {
protected:
    cDockTest() {
        for (const std::string& name : dockPlugIns()) {
            ksa::cReferenceFrame none;
            app.mgr.loadDataViewElement(plugInPath(name), none);
        }
    }

    /// The menu that a menu form of the top-level elements builds (null on failure, which
    /// is reported).
    std::unique_ptr<QMenu> buildMenu(const std::vector<cElement>& top) {
        const kovformtest::tBytes bytes = kovformtest::formBytes("Menu", "Test", top);
        ksa::cDeserializeBinary form = kovformtest::reader(bytes);
        try {
            return std::unique_ptr<QMenu>(
                app.mgr.createMenu(form, locale, args, nullptr, nullptr).release());
        } catch (const kstd::cAbstractException& e) {
            ADD_FAILURE() << kovtest::exceptionText(e);
        }
        return nullptr;
    }
    /// The dialog that a dialog form of the top-level elements builds (null on failure).
    std::unique_ptr<cKQ4AppWidget> buildDialog(const std::vector<cElement>& top,
                                               const char* name = "Test") {
        const kovformtest::tBytes bytes = kovformtest::formBytes("Dialog", name, top);
        ksa::cDeserializeBinary form = kovformtest::reader(bytes);
        try {
            return std::unique_ptr<cKQ4AppWidget>(
                app.mgr.createDialog(form, locale, args, nullptr, nullptr, nullptr).release());
        } catch (const kstd::cAbstractException& e) {
            ADD_FAILURE() << kovtest::exceptionText(e);
        }
        return nullptr;
    }
    /// Deploys a form of type at place through the manager; the form or the failure.
    kstd::tSharedObject<kmva::cDVFormBase>
    deploy(const char* type, const std::vector<cElement>& top, const char* place) {
        const kovformtest::tBytes bytes = kovformtest::formBytes(type, "Deployed", top);
        ksa::cDeserializeBinary form = kovformtest::reader(bytes);
        return app.mgr.deployUI(nullptr, form, place, locale, args, nullptr, false);
    }
};

} // namespace kovviewtest
