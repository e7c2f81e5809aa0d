// The model/view throw functions: message texts, exception kinds and linked causes.
#include "../kov_core/exceptiontext.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/ctypemissmatchexception.h"
#include "kov_core/ucs/climessage.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/// "<typeName>: <text>" of every element of the chain of what fn throws.
std::vector<std::string> thrownChain(const std::function<void()>& fn) {
    std::vector<std::string> chain;
    try {
        fn();
    } catch (const kstd::cAbstractException& e) {
        for (const kstd::cAbstractException* p = &e; p; p = p->history())
            chain.push_back(std::string(p->typeName().c_str()) + ": " + kovtest::exceptionText(*p));
    }
    return chain;
}

} // namespace

TEST(cMVAExceptionsTest, ThrowFunctionsRaiseTheirMessagesAndKinds) {
    using E = kmva::cMVAExceptions;
    struct tCase {
        const char* name;
        std::function<void()> fn;
        const char* expected;
    };
    const tCase cases[] = {
        {"unique", [] { E::throwDataViewParameterUniqueException("form"); },
         "cRuntimeException: ModelView parameter \"form\" is not unique!"},
        {"not found", [] { E::throwDataViewParameterNotFound("form"); },
         "cRuntimeException: ModelView parameter \"form\" not found!"},
        {"empty", [] { E::throwDataViewParameterEmptyException(); },
         "cRuntimeException: ModelView parameter must not be empty!"},
        {"no data model", [] { E::throwNoDataModelProvided(kcs::cComponentAddr(1, 7)); },
         "cRuntimeException: The component 1:7 does not provide the data model!"},
        // A programming error, with the index as an unsigned number.
        {"group index", [] { E::throwInvalidGroupIndex(4000000000u); },
         "cBugException: Invalid model group index 4000000000!"},
        {"registered", [] { E::throwModelAlreadyRegistered("m"); },
         "cBugException: The datamodel \"m\" is already registered to a group!"},
        {"inconsistent", [] { E::throwInconsistentViewData("m"); },
         "cRuntimeException: Will not apply data from inconsistent view for model \"m\"!"},
        {"not writeable", [] { E::throwModelNotWriteable("Size"); },
         "cRuntimeException: Data model \"Size\" is read only and can not be modified!"},
        {"not readable", [] { E::throwModelNotReadable("Size"); },
         "cRuntimeException: Data model \"Size\" is not readable and can not be read!"},
        {"properties", [] { E::throwPropertiesNotWriteable(); },
         "cBugException: Properties not writeable at view side!"},
        {"no model", [] { E::throwNoModel("App.Size"); },
         "cRuntimeException: No model for object \"App.Size\" exists."},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(thrownChain(c.fn), std::vector<std::string>{c.expected});
    }
}

TEST(cMVAExceptionsTest, ChainedFormsLinkTheirCauses) {
    using E = kmva::cMVAExceptions;
    const kstd::cTypeMissmatchException mismatch("cString", "piInt64");
    kucs::cLIMessage causeMessage;
    causeMessage << "$KNTR$bad blob";
    const kstd::cRuntimeException cause(causeMessage, nullptr, 0);
    const std::string mismatchText =
        "cTypeMissmatchException: Type mismatch: Expecting type \"piInt64\" but got object of "
        "type \"cString\"!";
    struct tCase {
        const char* name;
        std::function<void()> fn;
        std::vector<std::string> expected;
    };
    const tCase cases[] = {
        {"path",
         [] { E::throwNoSuchNode("App.Settings.Port", "Settings"); },
         {"cRuntimeException: No such node \"App.Settings.Port\"!",
          "cRuntimeException: The following path segment was not resolvable: Settings!"}},
        {"incompatible",
         [&] { E::throwIncompatibleModels(mismatch); },
         {"cRuntimeException: Incompatible Models! You have tried to connect a cString model "
          "with a piInt64 model!",
          mismatchText}},
        {"view data",
         [&] { E::throwViewDeserializationError(cause, "LED"); },
         {"cRuntimeException: Unable to load view data of \"LED\"!",
          "cRuntimeException: bad blob"}},
        {"assign",
         [&] { E::throwModelAssignFailed(mismatch, "Port", "View"); },
         {"cRuntimeException: Incompatible Models! You have tried to connect a cString model "
          "with a piInt64 model!",
          mismatchText, "cRuntimeException: Unable to assign model Port to View!"}},
        {"change",
         [&] { E::throwModelChangeFailed(cause, "Size"); },
         {"cRuntimeException: Unable to change model \"Size\"!", "cRuntimeException: bad blob"}},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(thrownChain(c.fn), c.expected);
    }
}
