// Helpers of the view plug-in tests: an application whose Qt data-view manager has loaded the
// plug-ins from the module folder (and records the forms it is asked to run), a model "Dev"
// with nodes of every type the elements bind, forms of the tests' folder, and the main work
// queue driven by hand.
#pragma once

#include "../../gui/guitest.h"
#include "../../kov_core/exceptiontext.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kov_core/manualmainqueue.h"
#include "../../kovqt4/formtesthelpers.h"
#include "../../support/testpaths.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactories.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <QBuffer>
#include <QImage>
#include <QToolBar>
#include <memory>
#include <string>
#include <vector>

namespace kovviewtest {

/// The view plug-in libraries.
inline const std::vector<std::string>& plugIns() {
    static const std::vector<std::string> names = {
        "KPQtKMVPushButton", "KPQtKMVToolPushButton", "KPQtKMVCheck", "KPQtKMVRadio",
        "KPQtKMVTextLabel",
        // Input widgets, bit view, browsers and boxes.
        "KPQtKMVTextField", "KPQtKMVToolTextField", "KPQtKMVSpin", "KPQtKMVSlide",
        "KPQtKMVDoubleSpin", "KPQtKMVChoice", "KPQtKMVToolChoice", "KPQtKMVBitPane",
        "KPQtKMVStringList", "KPQtKMVTextView", "KPQtKMVGroup", "KPQtKMVFrame"};
    return names;
}

/// The path of a plug-in library in the module folder.
inline kucs::cString plugInPath(const std::string& name) {
    return kucs::cString(kovqttest::modulePath(name).c_str());
}

inline std::string text(const kucs::cString& s) {
    const kstd::cAsciiString ascii = s.ascii('?');
    return std::string(ascii.c_str(), ascii.length());
}

/// The data-view manager of the tests: the form files it is asked to run are recorded, not
/// run (unless runForms is set).
class cRecordingMgr : public cKQ4KMVDataViewMgr {
public:
    using cKQ4KMVDataViewMgr::cKQ4KMVDataViewMgr;
    using cKQ4KMVDataViewMgr::executeForm;

    unsigned int executeForm(const kucs::cString& file, kucs::cLILocale& locale,
                             kmva::cDVDataViewArgList& args, kmva::cDVFormBase** running,
                             const kio::cSearchPaths* paths, tSigShown* shown) override {
        executed.push_back(text(file));
        if (!runForms)
            return 0;
        return cKQ4KMVDataViewMgr::executeForm(file, locale, args, running, paths, shown);
    }

    std::vector<std::string> executed;
    bool runForms = false;
};

/// The tests' binding: places are asked through its find-menu and find-widget signals, as
/// the Qt application asks them; unanswered, the place "/" gets a new top-level form widget,
/// as the Qt host does.
class cPlaceBinding : public kovformtest::cTestBinding {
public:
    kstd::tSharedObject<QMenu> abFindParentMenu(kcs::cAbstractComponent* component,
                                                const kstd::cAsciiString& place) override {
        kstd::tSharedObject<QMenu> menu;
        findMenu(component, place, menu);
        return menu;
    }
    kstd::tSharedObject<cKQ4AppWidget> abFindWidget(kcs::cAbstractComponent* component,
                                                    const kstd::cAsciiString& place) override {
        kstd::tSharedObject<cKQ4AppWidget> widget;
        findWidget(component, place, widget);
        if (!widget && place == "/")
            widget.reset(new cKQ4AppWidget);
        return widget;
    }
};

/// The application of the tests: root, module manager and the recording manager (the
/// models registered at the root are its), with the linked-in factories and the plug-ins
/// loaded and the tests' form folder as form root.
class cTestApp : public cAbstractKovApp {
public:
    cTestApp()
        : cAbstractKovApp(0, nullptr), mgr(componentMgr(), kcs::cComponentAddr(1, 1), binding) {
        kovformtest::loadXmlConfig();
        cKQ4StaticItemFactories::addTo(mgr);
        for (const std::string& name : plugIns()) {
            ksa::cReferenceFrame none;
            mgr.loadDataViewElement(plugInPath(name), none);
        }
        mgr.setUIRootPath(kucs::cString(KOV_VIEWPLUGIN_FORMS_DIR));
    }

    [[nodiscard]] bool supportsDataViewManagement() const override { return true; }
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() override { return mgr; }
    [[nodiscard]] kmva::cDMDataModel& appDataModel() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("appDataModel");
    }
    [[nodiscard]] kmva::cDVDataViewArgList& globalKMVArgList() override { return globals; }
    [[nodiscard]] const kmva::cDVDataViewArgList& globalKMVArgList() const override {
        return globals;
    }
    [[nodiscard]] kucs::cLILocale& liLocale() override { return binding.locale; }
    bool quitLater(bool) override { return false; }

    cPlaceBinding binding;
    cRecordingMgr mgr;
    kmva::cDVDataViewArgList globals;
};

using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tBytes = kstd::tArray<char>;
using tBytesNode = kmva::tGenericNode<tBytes, kmva::cIndexModelProperties>;
using tMessageNode = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;

/// A sub-model with one node of each type the elements bind: "flag", "fire", "choice",
/// "number", "text", "message", "image", "picture", "fallback"; each node is announced to
/// the view manager as it is added.
struct cDevModel {
    cDevModel(kmva::cDMDataModel& parent, const char* name) : model(name, parent, nullptr) {
        for (kmva::cAbstractNodeUI* node : std::initializer_list<kmva::cAbstractNodeUI*>{
                 &flag, &fire, &choice, &number, &text, &message, &image, &picture, &fallback})
            model.addNode(*node);
    }

    kmva::cDMDataModel model;
    tBoolNode flag{"flag"};
    tVoidNode fire{"fire"};
    tStringNode choice{"choice", kucs::cString("a")};
    tIntNode number{"number"};
    tStringNode text{"text"};
    tMessageNode message{"message"};
    tBytesNode image{"image"};
    tStringNode picture{"picture"};
    tBytesNode fallback{"fallback"};
};

/// Counts the value changes of a node.
class cChangeCounter : public krmi::cConnectable {
public:
    explicit cChangeCounter(kmva::cAbstractNodeUI& node) {
        node.sigChanged().connect(krmi::slotCall(*this, &cChangeCounter::slt), 1);
    }
    piVoid slt() {
        ++changes;
        return {};
    }
    int changes = 0;
};

/// The bytes of a PNG image of w x h pixels.
inline tBytes pngBytes(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return tBytes(data.constData(), static_cast<unsigned int>(data.size()));
}

/// The main queue driven by hand, the application with the plug-ins, the model "Root" at
/// the root, the form argument "dev" bound by name to its sub-model "Dev" (which a test
/// makes when it needs it) and the locale of the forms.
class cViewPluginTest : public ::testing::Test {
protected:
    cViewPluginTest() { args.setParameter("dev", kcs::cComponentAddr(0, 0), "Root.Dev"); }

    /// The dialog of a form file of the tests; paths are its search paths.
    kstd::tAutoPtr<cKQ4AppWidget> dialog(const char* file,
                                         const kio::cSearchPaths* paths = nullptr) {
        return app.mgr.createDialog(kucs::cString(file), locale, args, nullptr, nullptr, paths);
    }
    /// The tool bar of a form file of the tests.
    kstd::tAutoPtr<QToolBar> toolBar(const char* file) {
        return app.mgr.createToolBar(kucs::cString(file), locale, args, nullptr);
    }
    /// Makes the model "Root.Dev".
    cDevModel& makeDev() {
        dev = std::make_unique<cDevModel>(root, "Dev");
        return *dev;
    }
    /// Runs the works that are due (delayed submits, delayed forms) once.
    static void runQueue() { kovtest::cManualMainQueue::process(); }
    /// The delayed submits of a node waiting on the queue.
    static unsigned int pendingSubmits(const char* node) {
        return kovtest::cManualMainQueue::count(std::string("Delayed node submit ") + node);
    }

    kovtest::cManualMainQueue queue;
    cTestApp app;
    kmva::cDMDataModel root{app.componentMgr(), "Root", kmva::cDMDataModel::RegisterAtRoot};
    kmva::cDVDataViewArgList args;
    kucs::cLILocale locale;
    std::unique_ptr<cDevModel> dev;
};

/// The widget of type W named name (its DebugInfo) in form, or null.
template <class W> W* element(QObject& form, const char* name) {
    return form.findChild<W*>(QString::fromLatin1(name));
}

} // namespace kovviewtest
