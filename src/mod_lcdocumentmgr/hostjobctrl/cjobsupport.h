// Helpers shared by the host job control and its resource controls: reaching the device,
// calling the document script, writing debug log entries and reporting failures.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tvector.h"
#include "kov_sl/objects/cabstractobject.h"
#include "lib_progunit/libprogunit/cprogunit.h"

class cHostJobDocument;
namespace kcs {
class cModuleMgr;
}
namespace ksl {
class cInterpreter;
}
namespace kstd {
class cAbstractException;
}

/// Script call arguments.
using tScriptArgs = kstd::tVector<kstd::tSharedObject<ksl::cAbstractObject>>;

/// The device of a bound device node: a view without a model fails with the model layer's
/// error, an empty handle with the wrong-dereference error; an unbound node fails the
/// assertion "mDMProgUnit.isView()".
[[nodiscard]] cProgUnit& deviceOf(tProgUnitNode& node);
/// The device a part goes to: "Progunit is disconneced." when the node is no longer bound
/// or holds no device.
[[nodiscard]] cProgUnit& connectedDevice(tProgUnitNode& node);

/// The document's interpreter; kstd::cBugException "Document has no script ???" without one.
[[nodiscard]] ksl::cInterpreter& scriptOf(cHostJobDocument& document);
/// A script string object holding text (characters that do not convert become "?").
[[nodiscard]] kstd::tSharedObject<ksl::cAbstractObject>
scriptString(ksl::cInterpreter& script, const kstd::cAsciiString& text);
/// Injects a call of the script function name with arguments into the document's script,
/// which runs it at its next step; no script: "Document has no script ???".
void callScript(cHostJobDocument& document, const char* name, const tScriptArgs& arguments);
/// Tells the document's script that the host could not serve its running action, and why:
/// rsInternalHostError(message why), why being failure's message (translated where it is
/// shown); a script whose rsInternalHostError takes no parameters is called with none. No
/// script: "Document has no script ???".
void callHostError(cHostJobDocument& document, const kstd::cAbstractException& failure);

/// Writes the log entry of kind "debug" with key and, when given, one bound text.
void logDebug(kcs::cModuleMgr& moduleMgr, const char* key);
void logDebug(kcs::cModuleMgr& moduleMgr, const char* key, const kstd::cAsciiString& argument);
/// Writes "debug" "$KTR$%msg%" with "Dbg Progress <progress>% -> <identifier>".
void logProgress(kcs::cModuleMgr& moduleMgr, std::uint32_t progress,
                 const kstd::cAsciiString& identifier);
/// Writes a debug line of width exclamation marks, text, the line again and a stack trace.
void traceFatal(const char* unit, unsigned int line, unsigned int width, const char* text);
