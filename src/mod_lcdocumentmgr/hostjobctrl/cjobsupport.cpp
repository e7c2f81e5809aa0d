// Device access, script calls, debug log entries and fatal traces of the job control.
#include "mod_lcdocumentmgr/hostjobctrl/cjobsupport.h"

#include "kov_core/pi/debugline.h"
#include "kov_core/pi/pistacktrace.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/types/cbitmessage.h"
#include "kov_sl/types/cbitstring.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"
#include "mod_lcdocumentmgr/hostjobctrl/chostjobdocument.h"
#include "mod_lcdocumentmgr/hostjobctrl/cjobctrlexceptions.h"

#include <string>

namespace {
const char* const cJobSupportUnit = "mod_lcdocumentmgr/hostjobctrl/cjobsupport";
}

cProgUnit& deviceOf(tProgUnitNode& node) {
    KSTD_ASSERT(node.isView(), cJobSupportUnit);
    return *node.value();
}

cProgUnit& connectedDevice(tProgUnitNode& node) {
    if (!node.isView())
        cJobCtrlExceptions::throwProgUnitDisconnected();
    cProgUnit* const device = node.value().get();
    if (device == nullptr)
        cJobCtrlExceptions::throwProgUnitDisconnected();
    return *device;
}

ksl::cInterpreter& scriptOf(cHostJobDocument& document) {
    ksl::cInterpreter* const script = document.scriptInterpreter();
    if (script == nullptr)
        cJobCtrlExceptions::throwNoScript();
    return *script;
}

kstd::tSharedObject<ksl::cAbstractObject> scriptString(ksl::cInterpreter& script,
                                                       const kstd::cAsciiString& text) {
    return kstd::tSharedObject<ksl::cAbstractObject>(
        new ksl::tStringObject(script.typeMgr(), kucs::cString(text, '?')));
}

void callScript(cHostJobDocument& document, const char* name, const tScriptArgs& arguments) {
    scriptOf(document).injectFunctionCall(name, arguments,
                                          kstd::tSharedObject<ksl::cAbstractObject>());
}

void callHostError(cHostJobDocument& document, const kstd::cAbstractException& failure) {
    ksl::cInterpreter& script = scriptOf(document);
    kucs::cLIMessage why;
    if (const kucs::cLIMessage* message = failure.liMessage())
        why = *message;
    else
        why << "$KTR$(no reason given)";
    // A script written without the reason (no parameters) is called without it.
    const kstd::cAsciiString name("rsInternalHostError");
    const kstd::tSharedObject<ksl::cAbstractFunction> function =
        script.globalScope().tryFindFunction(kstd::tConstArrayRef<char>(name, 0, name.length()),
                                             0);
    tScriptArgs arguments;
    if (!function || function->maxNumParameters() >= 1 ||
        function->maxNumParameters() < function->minNumParameters())
        arguments.append(kstd::tSharedObject<ksl::cAbstractObject>(
            new ksl::tMessageObject(script.typeMgr(), why)));
    callScript(document, name.c_str(), arguments);
}

void logDebug(kcs::cModuleMgr& moduleMgr, const char* key) {
    kucs::cLIMessage m;
    m << key;
    cLoggerHandlerModelNode(moduleMgr).writeMessage("debug", m);
}

void logDebug(kcs::cModuleMgr& moduleMgr, const char* key, const kstd::cAsciiString& argument) {
    kucs::cLIMessage m;
    m << key << argument;
    cLoggerHandlerModelNode(moduleMgr).writeMessage("debug", m);
}

void logProgress(kcs::cModuleMgr& moduleMgr, std::uint32_t progress,
                 const kstd::cAsciiString& identifier) {
    kstd::cAsciiString text("Dbg Progress ");
    text += std::to_string(progress).c_str();
    text += "% -> ";
    text += identifier;
    logDebug(moduleMgr, "$KTR$%msg%", text);
}

void traceFatal(const char* unit, unsigned int line, unsigned int width, const char* text) {
    const std::string bar(width, '!');
    kpi::debugLine(unit, line, bar.c_str());
    kpi::debugLine(unit, line, text);
    kpi::debugLine(unit, line, bar.c_str());
    kpi::debugLine(unit, line, "", piStackTrace(128));
}
