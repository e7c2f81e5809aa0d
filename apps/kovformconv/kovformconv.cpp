// kovformconv: converts a form file in XML-Config text into the binary serialization with
// 64-bit context records that view plug-ins carry in their libraries.
// kovformconv IN OUT
// The form is read through the "XML-Config" extension (KCESAXmlSettings in the installation's
// lib/ folder) and written whole, labels included; XML without "FormInfo" or "ViewElement" is
// no form and is refused. Exit codes: 0 success, 1 failure (the
// error chain on stderr, no output file), 2 bad usage.
#include "cformbinarywriter.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/systembytes.h"
#include "programoptions/cprogramoptions.h"

#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr int cExitFailure = 1;
constexpr int cExitUsage = 2;

const char* const cUsage =
    "usage: kovformconv [--] IN OUT\n"
    "       kovformconv --help | --version\n"
    "  Reads the form file IN (XML-Config text) and writes it to OUT in the\n"
    "  binary serialization with 64-bit context records. OUT must not be IN (also not\n"
    "  through a link).\n"
    "  Exit status: 0 done, 1 conversion failed, 2 bad usage.\n";

/// An input that is XML but no form.
class cNoForm : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Swallows the framework's debug lines: the tool reports on its own.
class cSilentOut : public kpi::cAbstractOut {
public:
    void printChar(char) override {}
};

std::string text(const kucs::cLIMessage& message) {
    kucs::cString out;
    message.untranslated(out);
    return kucs::systemBytes(out, '?');
}

void convert(const std::string& in, const std::string& out) {
    kucs::cString extension = kpi::cPlatform::applicationsDirectory();
    extension.appendC("/lib/KCESAXmlSettings");
    kpi::system().coreExtensionMgr.load(extension);
    const kstd::tAutoPtr<ksa::cAbstractDeserializer> reader =
        kpi::system().coreExtensionMgr.createDeserializer("XML-Config", kucs::fromSystemBytes(in));
    // XML of another kind (a settings or window file) holds neither: converted, it would be
    // an empty form written over OUT.
    if (!reader->tryFindLabel("FormInfo") && !reader->tryFindLabel("ViewElement"))
        throw cNoForm(in + " is no form: it holds neither \"FormInfo\" nor a \"ViewElement\"");
    reader->rewind();
    cFormBinaryWriter writer;
    reader->reserialize(writer);
    writer.storeToFile(kucs::fromSystemBytes(out));
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> answered =
            answerProgramOptions(argc, argv, "kovformconv", [] { return std::string(cUsage); }))
        return *answered;
    std::string problem;
    const std::optional<std::pair<std::string, std::string>> files =
        inAndOutArguments(argc, argv, "expected IN and OUT", problem);
    if (!files) {
        std::cerr << "kovformconv: " << problem << "\n" << cUsage;
        return cExitUsage;
    }
    const std::string& in = files->first;
    const std::string& out = files->second;
    if (isSameFile(in, out)) {
        // The binary form does not convert back: the form would be lost.
        std::cerr << "kovformconv: the output would replace the input file " << in << " ("
                  << out << " is that file)\n";
        return cExitUsage;
    }
    cSilentOut silent;
    kpi::system().debugOut.link(&silent);
    int code = 0;
    try {
        convert(in, out);
    } catch (const kstd::cAbstractException& e) {
        std::cerr << "kovformconv: " << in << ": " << text(e.toMessage()) << "\n";
        for (const kstd::cAbstractException* cause = e.history(); cause != nullptr;
             cause = cause->history())
            std::cerr << "because: " << text(cause->toMessage()) << "\n";
        code = cExitFailure;
    } catch (const cNoForm& e) {
        std::cerr << "kovformconv: " << e.what() << "\n";
        code = cExitFailure;
    } catch (const std::bad_alloc&) {
        std::cerr << "kovformconv: " << in << ": out of memory\n";
        code = cExitFailure;
    }
    kpi::system().debugOut.link(nullptr);
    return code;
}
