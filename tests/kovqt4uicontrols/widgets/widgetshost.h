// The Qt host of the view plug-in tests under Xvfb: a configuration of one test component,
// view plug-ins and forms of the tests' form folder, and the host started on it with a
// script in a temporary folder.
#pragma once

#include "../../gui/hostprocess.h"
#include "../../support/testpaths.h"

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kovviewtest {

/// The configuration text: the component library at its module context, the view plug-in
/// libraries, the tests' form folder, one argument ("name:context/model") and the forms
/// deployed in order (form, target).
inline std::string
widgetsHostConfig(const std::string& component, const std::string& context,
                  const std::vector<std::string>& libraries, const std::string& argument,
                  std::initializer_list<std::pair<const char*, const char*>> deploys) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                      "<AppConfig><Global><Version Type=\"AsciiString\">v1.0</Version></Global>"
                      "<StartUp><Modules>\n"
                      "<Component><FileName Type=\"UCString\">" +
                      component +
                      "</FileName>"
                      "<ModuleContext Type=\"AsciiString\">" +
                      context +
                      "</ModuleContext>"
                      "<ModuleParameter ContextType=\"ModuleSpecific\"/></Component>\n";
    for (const std::string& name : libraries)
        xml += "<AppComponent><FileName Type=\"UCString\">" + name +
               "</FileName><Type Type=\"AsciiString\">KMVAView</Type>"
               "<ModuleParameter ContextType=\"ModuleSpecific\"/></AppComponent>\n";
    xml += "</Modules></StartUp><Application ContextType=\"AppSpecific\">"
           "<uiRootPath Type=\"UCString\">" +
           std::string(KOV_VIEWPLUGIN_FORMS_DIR) +
           "</uiRootPath>"
           "<uiParameters ContextType=\"List\"><Parameter Type=\"AsciiString\">" +
           argument +
           "</Parameter></uiParameters>"
           "<uiDeploy ContextType=\"List\">";
    for (const auto& [form, target] : deploys)
        xml += std::string("<Deploy ContextType=\"Deploy\"><Form Type=\"UCString\">") + form +
               "</Form><Target Type=\"AsciiString\">" + target + "</Target></Deploy>";
    xml += "</uiDeploy></Application></AppConfig>\n";
    return xml;
}

/// Writes config and script into dir and starts the Qt host on them with further options,
/// ended by timeout after seconds (see kovqttest::startQtHost); null when it cannot start.
inline FILE* startWidgetsHost(const kovtest::cTempDir& dir, const std::string& config,
                              const std::string& script, int seconds,
                              const std::string& options = {}) {
    std::ofstream(dir.path("app.xml")) << config;
    std::ofstream(dir.path("script.ksl")) << script;
    return kovqttest::startQtHost(dir, KOV_QTHOST, dir.path("script.ksl"), seconds, options, {},
                                  dir.path("app.xml"));
}

/// The first visible window named title (a regular expression), waiting at most 30 s; empty
/// when none shows.
inline std::string windowNamed(const std::string& title) {
    return kovqttest::findWindowMatching(title, 30);
}

/// What the host wrote to its error output.
inline std::string widgetsHostErrors(const kovtest::cTempDir& dir) {
    return kovtest::readFile(dir.path("stderr.txt"));
}

} // namespace kovviewtest
