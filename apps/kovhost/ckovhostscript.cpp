// The headless host's script: reading the file, the two bindings, and the end of the run.
#include "kovhost/ckovhostscript.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/io/cfile.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_core/io/wholefile.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ckslscript.h"
#include "kovhost/ckovhostfunctions.h"
#include "kovhost/ckovhostprint.h"
#include "kslkovcore/libkslkovcorebinding/ckslkovcorebinding.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/mva_ksl/cmva2kslbinding.h"

#include <string>

namespace {

/// e wrapped in "Unable to run the script "<file>"!".
[[noreturn]] void throwUnableToRun(const kucs::cString& file, const kstd::cAbstractException& e) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to run the script \"%file%\"!" << file;
    kstd::cRuntimeException outer(message, nullptr, 0);
    outer.link(e);
    throw outer;
}

/// The whole file as text.
kstd::cAsciiString readScript(const kucs::cString& file, std::uint64_t limit) {
    try {
        // Refused as soon as the read passes the text limit.
        const kio::tFileBytes content = kio::readWholeFile(
            file, limit != 0 && limit < kio::cWholeFileLimit ? limit : kio::cWholeFileLimit);
        return kstd::cAsciiString(kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>(
            content, 0, content.length()));
    } catch (const kstd::cAbstractException& e) {
        throwUnableToRun(file, e);
    }
}

} // namespace

void checkKovHostScriptFile(const kucs::cString& file) {
    try {
        const kio::cFile opened(file, kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
    } catch (const kstd::cAbstractException& e) {
        throwUnableToRun(file, e);
    }
}

void cKovHostQuitRequest::note() {
    if (mNoted)
        return;
    mNoted = true;
    if (const kpi::cWork* work = kpi::system().workQueue.current())
        mQuitBy = work->name();
}

kucs::cString kovHostScriptCutShortLine(const char* program, const kstd::cAsciiString& quitBy,
                                        const kucs::cString& file) {
    kucs::cString line(program);
    if (quitBy.empty()) {
        line.appendC(": the application quit");
    } else {
        line.appendC(": the work \"");
        line.append(kucs::cString(quitBy, '?'));
        line.appendC("\" quit the application");
    }
    line.appendC(" before the script ");
    line.append(file);
    line.appendC(" had ended\n");
    return line;
}

kucs::cString kovHostEndLine(const char* program, int result, const cKovHostScript* script) {
    kucs::cString line(program);
    if (result == 0) {
        line.appendC(": the application quit\n");
    } else if (script != nullptr && script->exitedWithCode() && script->result() == result) {
        line.appendC(": the script ended with exit code ");
        line.appendC(std::to_string(result).c_str());
        line.append('\n');
    } else {
        line.appendC(": giving up\n");
    }
    return line;
}

ksl::cScriptLimits scriptLimitsOf(const cKovHostOptions& options) {
    ksl::cScriptLimits limits;
    limits.miMaxValueBytes = std::uint64_t(options.scriptMemoryMiB) << 20;
    return limits;
}

cKovHostScript::cKovHostScript(cAbstractKovApp& app, const kucs::cString& file,
                               const char* program, const ksl::cScriptLimits& limits)
    : mApp(app), mFile(file), mpProgram(program) {
    const kstd::cAsciiString text = readScript(file, limits.miMaxParsedBytes);
    const kucs::cString folder =
        kio::cFileInfo(kio::cFileInfo(file).fullAbsolutePath()).pathComponent();

    mpScript = std::make_unique<ksl::cKSLScript>("Job Script");
    mpScript->setLimits(limits);
    mpScript->sigFinished.connect(krmi::slotCall(*this, &cKovHostScript::sltFinished), 1);
    mpScript->sigError.connect(krmi::slotCall(*this, &cKovHostScript::sltError), 1);
    auto* mva = new cMVA2KSLBinding(app, app.dataViewMgr(), app.liLocale(), app.globalKMVArgList(),
                                    app.dataViewMgr().root());
    mpScript->registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(mva));
    // The module folder: the folder of any module path.
    kio::cSearchPaths modules;
    modules.addPath(kio::cFileInfo(app.modulePath(kucs::cString("module"))).pathComponent());
    mpScript->registerBinding(
        kstd::tAutoPtr<ksl::cAbstractBinding>(new cKSLKovCoreBinding(app, modules)));
    mpScript->reset(kstd::tConstArrayRef<char>(text, 0, text.length()));
    ksl::cInterpreter& interpreter = mpScript->interpreter();
    interpreter.globalIncludeSearchPaths().addPath(folder);
    interpreter.localIncludeSearchPaths().addPath(folder);
    addKovHostFunctions(interpreter, app, *this);
    mva->uiSearchPaths().addPath(folder);
    mpScript->schedule(kpi::system().workQueue);
}

cKovHostScript::~cKovHostScript() = default;

piVoid cKovHostScript::sltFinished() {
    kucs::cString line(mpProgram);
    line.appendC(": script ");
    line.append(mFile);
    line.appendC(" ended\n");
    kovHostPrint(stdout, line);
    end();
    return {};
}

void cKovHostScript::exitRequested(std::int64_t code, const kucs::cString& message) {
    mExitCode = code >= 0 && code <= 255 ? static_cast<int>(code) : 1;
    if (!message.empty()) {
        kucs::cString line(message);
        line.append('\n');
        kovHostPrint(code == 0 ? stdout : stderr, line);
    }
}

void cKovHostScript::setFailurePrefix(const kucs::cString& text) { mFailurePrefix = text; }

piVoid cKovHostScript::sltError(const kstd::cAbstractException* e) {
    if (mExitCode) {
        // The script called exit, which said what there was to say.
        mFailed = *mExitCode != 0;
        end();
        return {};
    }
    mFailed = true;
    kucs::cString text(mFailurePrefix);
    if (text.empty()) {
        text.appendC(mpProgram);
        text.appendC(": script ");
        text.append(mFile);
        text.appendC(" failed: ");
    }
    if (e != nullptr) {
        kucs::cString message;
        e->createMessage(message, kucs::cString("\n    because: "), 1, nullptr);
        text.append(message);
    }
    text.append('\n');
    kovHostPrint(stderr, text);
    end();
    return {};
}

void cKovHostScript::end() {
    if (mEnded)
        return;
    mEnded = true;
    mApp.quitLater(true);
}
