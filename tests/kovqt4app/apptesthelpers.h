// Helpers of the Qt application tests: an application per test with the linked-in form
// elements, application configurations written as XML-Config files, a run of the application
// until loading has ended (with a bounded guard), and runs of the Qt host program.
#pragma once

#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "../kov_core/io/iotesthelpers.h"
#include "../support/testpaths.h"
#include "kov_app/ckovapploader.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactories.h"

#include <QTimer>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace kq4apptest {

/// The command line every application of the tests gets (Qt keeps a reference to the count).
inline int& appArgc() {
    static int argc = 1;
    return argc;
}
inline char** appArgv() {
    static char name[] = "KQ4AppTests";
    static char* argv[] = {name, nullptr};
    return argv;
}

/// The application of the tests: it counts its fatal ends.
class cTestApp : public cKQ4Application {
public:
    cTestApp() : cKQ4Application(appArgc(), appArgv()) {}
    int fatalEnds = 0;

protected:
    void notifyApplicationFatal() override {
        ++fatalEnds;
        cKQ4Application::notifyApplicationFatal();
    }
};

/// A fresh application for each test, the linked-in form elements registered; closing the
/// last window does not quit it (as in the host).
class cAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<cTestApp>();
        QGuiApplication::setQuitOnLastWindowClosed(false);
        cKQ4StaticItemFactories::addTo(app->kmvMgr());
    }
    void TearDown() override { app.reset(); }

    std::unique_ptr<cTestApp> app;
};

/// One module of a configuration: its section ("Component", "AppComponent", ...), file,
/// context, application-component type and the XML of its parameters.
struct cModule {
    std::string section;
    std::string file;
    std::string context;
    std::string type;
    std::string parameters;
};

/// An XML-Config application configuration of modules and application settings (XML).
inline std::string configXml(const std::vector<cModule>& modules, const std::string& appSpecific) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                      "<AppConfig><Global><Version Type=\"AsciiString\">v1.0</Version></Global>"
                      "<StartUp><Modules>\n";
    for (const cModule& m : modules) {
        xml += "<" + m.section + "><FileName Type=\"UCString\">" + m.file + "</FileName>";
        if (!m.context.empty())
            xml += "<ModuleContext Type=\"AsciiString\">" + m.context + "</ModuleContext>";
        if (!m.type.empty())
            xml += "<Type Type=\"AsciiString\">" + m.type + "</Type>";
        xml += "<ModuleParameter ContextType=\"ModuleSpecific\">" + m.parameters +
               "</ModuleParameter></" + m.section + ">\n";
    }
    xml += "</Modules></StartUp><Application ContextType=\"AppSpecific\">" + appSpecific +
           "</Application></AppConfig>\n";
    return xml;
}

/// The "uiParameters" setting of entries "name:context/model".
inline std::string uiParameters(const std::vector<std::string>& entries) {
    std::string xml = "<uiParameters ContextType=\"List\">";
    for (const std::string& e : entries)
        xml += "<Parameter Type=\"AsciiString\">" + e + "</Parameter>";
    return xml + "</uiParameters>";
}

/// The "uiDeploy" setting of one form for one target.
inline std::string uiDeploy(const std::string& form, const std::string& target) {
    return "<uiDeploy ContextType=\"List\"><Deploy ContextType=\"Deploy\"><Form "
           "Type=\"UCString\">" +
           form + "</Form><Target Type=\"AsciiString\">" + target + "</Target></Deploy></uiDeploy>";
}

/// The "uiRootPath" setting: the tests' form folder.
inline std::string uiRootPath() {
    return "<uiRootPath Type=\"UCString\">" + std::string(KOV_KQ4APP_FORMS_DIR) + "</uiRootPath>";
}

/// Calls a function at every progress report of the application's loader.
class cProgressWatch : public krmi::cConnectable {
public:
    cProgressWatch(cKQ4Application& app, std::function<void(const cKovAppLoader&)> onStep)
        : mOnStep(std::move(onStep)) {
        app.sigInitProgress.connect(krmi::slotCall(*this, &cProgressWatch::sltProgress), 1);
    }
    piVoid sltProgress(const cKovAppLoader& loader) {
        mOnStep(loader);
        return {};
    }

private:
    std::function<void(const cKovAppLoader&)> mOnStep;
};

/// Runs app (run()) until something quits it, at most ms milliseconds: the guard then quits
/// it and the result is false.
inline bool runBounded(cKQ4Application& app, int ms = 30000) {
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        app.quitLater(true);
    });
    guard.start(ms);
    (void)app.run();
    return !timedOut;
}

/// Writes text into the file at path.
inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// The text of the file at path.
inline std::string readText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The output of a program run: exit code (-1 without a normal exit), standard output and
/// standard error apart.
struct cRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs a shell command line, standard error into a file of dir.
inline cRun runSplit(const kovtest::cTempDir& dir, const std::string& commandLine) {
    const std::string errFile = dir.path("stderr.txt");
    // The inner redirection wins over the one runProgram adds outside.
    const kovtest::cProgramRun run =
        kovtest::runProgram("( ( " + commandLine + " ) 2>'" + errFile + "' )");
    return {run.exitCode, run.output, readText(errFile)};
}

/// The untranslated texts of e and of its causes, in chain order.
inline std::vector<std::string> chainOf(const kstd::cAbstractException& e) {
    std::vector<std::string> texts;
    for (const kstd::cAbstractException* p = &e; p != nullptr; p = p->history())
        texts.push_back(kovtest::exceptionText(*p));
    return texts;
}

} // namespace kq4apptest
