// kovvsh: compiles a version file (KVS version text, ".vsh") with the version files it
// depends on into the binary version module record that the about box reads.
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/sa/filereplace.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tptrvector.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/systembytes.h"
#include "kvs/libkvs/cvsmodule.h"
#include "kvs/libkvs/cvsprojectdependencyhandler.h"
#include "programoptions/cprogramoptions.h"

#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

/// Keeps the resolver's trace lines off the build's output.
class cSilentOut : public kpi::cAbstractOut {
public:
    void printChar(char) override {}
};

/// Reads the version file in with its dependencies and writes the module record to out.
void compile(const kucs::cString& in, const kucs::cString& out) {
    cVSModule module;
    module.fromSourceFile(in);
    kstd::tPtrVector<cVSAbstractDependencyHandler> handlers;
    handlers.setGuardMode(kstd::tPtrVector<cVSAbstractDependencyHandler>::DeleteObject);
    handlers.append(
        new cVSProjectDependencyHandler(cVSAbstractDependencyHandler::ResolveRecursive));
    module.resolveDependencies(in, handlers);
    // A history the about box could not read fails here, at build time.
    (void)module.calcPrerequisiteVersion();
    (void)module.history().calcVersion();
    ksa::cSerializeBinary s;
    module.store(s);
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes;
    s.swapData(bytes);
    ksa::writeFileReplacing(out, bytes);
}

const char* const cUsage =
    "usage: kovvsh [--] VERSIONFILE.vsh RECORD\n"
    "       kovvsh --help | --version\n"
    "  Compiles the version file with the version files it depends on into the version\n"
    "  module record that the about box reads.\n"
    "  Exit status: 0 done, 1 compilation failed, 2 bad usage.\n";

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> answered =
            answerProgramOptions(argc, argv, "kovvsh", [] { return std::string(cUsage); }))
        return *answered;
    std::string problem;
    const std::optional<std::pair<std::string, std::string>> files =
        inAndOutArguments(argc, argv, "expected VERSIONFILE.vsh and RECORD", problem);
    if (!files) {
        std::cerr << "kovvsh: " << problem << "\n" << cUsage;
        return 2;
    }
    cSilentOut silent;
    kpi::system().debugOut.link(&silent);
    int status = 0;
    try {
        compile(kucs::fromSystemBytes(files->first), kucs::fromSystemBytes(files->second));
    } catch (const kstd::cAbstractException& e) {
        kucs::cString chain;
        e.createMessage(chain, kucs::cString("\n  because: "), 1, nullptr);
        std::cerr << "kovvsh: " << files->first << ": " << kucs::systemBytes(chain, '?') << "\n";
        status = 1;
    }
    kpi::system().debugOut.link(nullptr);
    return status;
}
