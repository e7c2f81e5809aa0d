// The component system's throw functions and its exception classes: messages, held
// address, type names and copies.
#include "../exceptiontext.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/ckcsexceptions.h"
#include "kov_core/kcs/cnopublicinterfaceexception.h"
#include "kov_core/kcs/cnosuchmoduleexception.h"
#include "kov_core/kcs/cunmatchedinterfaceexception.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

/// The text and type name of what fn throws.
std::pair<std::string, std::string> thrown(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const kstd::cAbstractException& e) {
        return {kovtest::exceptionText(e), std::string(e.typeName().c_str())};
    }
    return {"nothing thrown", ""};
}

} // namespace

TEST(cKCSExceptionsTest, ThrowFunctionsRaiseTheirMessages) {
    const krmi::cConnectable object;
    const kstd::cRuntimeException cause;
    struct tCase {
        const char* name;
        std::function<void()> fn;
        const char* text;
        const char* typeName;
    };
    const tCase cases[] = {
        {"no such interface", [] { kcs::cKCSExceptions::throwNoSuchInterface("IFoo", nullptr); },
         "No such interface (\"IFoo\")!", "cRuntimeException"},
        {"id not unique", [] { kcs::cKCSExceptions::throwComponentIdNotUnique(42); },
         "Component id (42) not unique!", "cRuntimeException"},
        {"interface load", [] { kcs::cKCSExceptions::throwInterfaceLoadError("IBar"); },
         "Unable to deserialize interface description of \"IBar\"!", "cRuntimeException"},
        {"no such module",
         [] { kcs::cKCSExceptions::throwNoSuchModule(kstd::cAsciiString("ctx")); },
         "Module (ctx) not found!", "cNoSuchModuleException"},
        {"no public interface", [&] { kcs::cKCSExceptions::throwNoPublicInterface(object); },
         "No public interface!", "cNoPublicInterfaceException"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [text, typeName] = thrown(c.fn);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(typeName, c.typeName);
    }

    try {
        kcs::cKCSExceptions::throwNoSuchInterface("IFoo", &cause);
    } catch (const kstd::cRuntimeException& e) {
        ASSERT_NE(e.history(), nullptr) << "the cause is linked";
        EXPECT_EQ(e.history()->typeName(), "cRuntimeException");
    }
}

TEST(cNoSuchModuleExceptionTest, HoldsTheAddressLookedFor) {
    const kcs::cComponentAddr address(3, 7);
    const kcs::cNoSuchModuleException byAddress(address);
    EXPECT_TRUE(byAddress.address() == address);
    EXPECT_EQ(kovtest::exceptionText(byAddress),
              "Module (" + std::string(address.toString().c_str()) + ") not found!");
    EXPECT_EQ(byAddress.type(), kstd::cAbstractException::Bug);

    kcs::cNoSuchModuleException byContext(kstd::cAsciiString("some.context"));
    EXPECT_TRUE(byContext.address() == kcs::cComponentAddr());
    byContext = byAddress;
    EXPECT_TRUE(byContext.address() == address);
    EXPECT_EQ(kovtest::exceptionText(byContext), kovtest::exceptionText(byAddress));

    const std::unique_ptr<kstd::cAbstractException> copy(byAddress.createObject());
    ASSERT_NE(dynamic_cast<kcs::cNoSuchModuleException*>(copy.get()), nullptr);
    EXPECT_TRUE(static_cast<kcs::cNoSuchModuleException&>(*copy).address() == address);
}

TEST(cUnmatchedInterfaceExceptionTest, IsARuntimeExceptionWithItsMessage) {
    const kcs::cUnmatchedInterfaceException e;
    EXPECT_EQ(kovtest::exceptionText(e), "Unmatched interface!");
    EXPECT_EQ(e.type(), kstd::cAbstractException::Runtime);
    const std::unique_ptr<kstd::cAbstractException> copy(e.createObject());
    EXPECT_EQ(copy->typeName(), "cUnmatchedInterfaceException");
}
