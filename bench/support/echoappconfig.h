// What the application start-up benchmarks share: standard output silenced while the demo
// echo components print, and the XML-Config document that loads n of them.
#pragma once

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace kovbench {

/// Sends standard output to /dev/null while it lives: the demo component prints its message
/// when its settings are applied.
class cQuietStdout {
public:
    cQuietStdout() : mSaved(::dup(1)) {
        std::fflush(stdout);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(null, 1);
        ::close(null);
    }
    cQuietStdout(const cQuietStdout&) = delete;
    cQuietStdout& operator=(const cQuietStdout&) = delete;
    ~cQuietStdout() {
        std::fflush(stdout);
        ::dup2(mSaved, 1);
        ::close(mSaved);
    }

private:
    int mSaved;
};

/// An XML-Config document whose start-up loads n KovDemoEcho components, "echo<i>" named
/// "e<i>" with the message "m<i>".
inline std::string echoConfigDocument(unsigned int n) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                      "<AppConfig><Global><Version Type=\"AsciiString\">v1.0</Version></Global>"
                      "<StartUp><Modules>\n";
    for (unsigned int i = 0; i < n; ++i) {
        const std::string id = std::to_string(i);
        xml += "<Component><FileName Type=\"UCString\">KovDemoEcho</FileName>"
               "<ModuleContext Type=\"AsciiString\">echo" +
               id +
               "</ModuleContext>"
               "<ModuleParameter ContextType=\"ModuleSpecific\"><Name Type=\"UCString\">e" +
               id +
               "</Name></ModuleParameter>"
               "<ModuleSettings ContextType=\"ModuleSpecific\"><Message Type=\"UCString\">m" +
               id + "</Message></ModuleSettings></Component>\n";
    }
    xml += "</Modules></StartUp><Application ContextType=\"AppSpecific\"></Application>"
           "</AppConfig>\n";
    return xml;
}

} // namespace kovbench
