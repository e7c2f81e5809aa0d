// Test support for whole scripts: an interpreter that parses and runs a text, the text of
// a global object afterwards, and the code of the script error a run raises.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/objects/cabstractobject.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>

namespace ksltest {

/// One script and the text a global object holds after it ran.
struct cScriptCase {
    const char* script;
    const char* name;
    const char* value;
};

/// One script and the code of the error running it raises.
struct cErrorCase {
    const char* script;
    int code;
};

class cScriptTest : public testing::Test {
protected:
    /// Parses text and queues it.
    void load(const std::string& text) {
        mText = kstd::cAsciiString();
        mText.append(text.data(), static_cast<unsigned int>(text.size()));
        interpreter.reset(kstd::tConstArrayRef<char>(mText, 0, mText.length()));
    }
    /// Parses and runs text to its end.
    void run(const std::string& text) {
        load(text);
        interpreter.execute(0);
    }
    /// The code of the syntax or runtime error that running text raises; 0 for none.
    int errorOf(const std::string& text) {
        try {
            run(text);
        } catch (const ksl::cRuntimeErrorException& e) {
            return e.errorCode();
        } catch (const ksl::cSyntaxErrorException& e) {
            return e.errorCode();
        }
        return 0;
    }
    /// The text of a global object, "(none)" when there is none.
    std::string global(const char* name) {
        mName = kstd::cAsciiString(name);
        const kstd::tSharedObject<ksl::cAbstractObject> object =
            interpreter.globalScope().tryFindObject(
                kstd::tConstArrayRef<char>(mName, 0, mName.length()), ksl::cScope::SearchAll);
        if (!object)
            return "(none)";
        const kstd::cAsciiString text = object->toString();
        return std::string(text.c_str(), text.length());
    }

    /// Runs every case and compares the named global's text.
    template <std::size_t N> void expectValues(const cScriptCase (&cases)[N]);
    /// Runs every case and compares the error code (0 for none).
    template <std::size_t N> void expectErrors(const cErrorCase (&cases)[N]);

    ksl::cInterpreter interpreter;

private:
    kstd::cAsciiString mText;
    kstd::cAsciiString mName;
};

template <std::size_t N> void cScriptTest::expectValues(const cScriptCase (&cases)[N]) {
    for (const cScriptCase& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_NO_THROW(run(c.script));
        EXPECT_EQ(global(c.name), c.value);
    }
}

template <std::size_t N> void cScriptTest::expectErrors(const cErrorCase (&cases)[N]) {
    for (const cErrorCase& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(errorOf(c.script), c.code);
    }
}

} // namespace ksltest
