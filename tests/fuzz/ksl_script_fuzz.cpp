// libFuzzer target: arbitrary bytes as a whole script, parsed and run in a fresh interpreter
// with small limits (call depth, string, bytes and array sizes). The first byte chooses the
// way of running: polled up to a number of polls, or executed with a time limit. Syntax and
// runtime errors, the script's own uncaught exceptions and the out-of-range error of the
// array methods are the expected ways to end; an assertion failure (any other
// kstd::cBugException) is a finding, as are crashes, hangs and leaks.
#include "silentdebugout.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ctypemanager.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

/// Enough for small scripts to end; loops that do not end stop here.
constexpr unsigned int cMaxPolls = 20000;
constexpr unsigned int cTimeLimitMs = 200;

const ksl::cScriptLimits cSmallLimits{.miMaxCallDepth = 64,
                                      .miMaxStringLength = 4096,
                                      .miMaxBytesLength = 4096,
                                      .miMaxArraySize = 4096};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const bool silenced = (kovfuzz::silenceDebugOutput(), true);
    (void)silenced;
    kstd::cAsciiString text;
    text.append(reinterpret_cast<const char*>(data) + 1, static_cast<unsigned int>(size - 1));
    ksl::cInterpreter interpreter;
    interpreter.setLimits(cSmallLimits);
    try {
        interpreter.reset(kstd::tConstArrayRef<char>(text, 0, text.length()));
        if ((data[0] & 1) != 0) {
            interpreter.execute(cTimeLimitMs);
        } else {
            for (unsigned int polls = 0; polls < cMaxPolls && !interpreter.poll(); ++polls) {
            }
        }
    } catch (const kstd::cOutOfRangeException&) {
        // the documented error of an array's insert or remove at a bad index
    } catch (const kstd::cBugException& e) {
        kucs::cString message;
        e.createMessage(message, kucs::cString("\n"), 1, nullptr);
        std::fprintf(stderr, "%s\n", message.ascii('?').c_str());
        std::abort(); // an assertion of the interpreter: a finding
    } catch (const kstd::cAbstractException&) {
        // syntax and runtime errors: the script's end
    }
    return 0;
}
