// cModuleLoadException: its fields through copies and swaps, and its type in a chain.
#include "../exceptiontext.h"
#include "kov_core/kcs/cmoduleloadexception.h"
#include "kov_core/std/casciistring.h"

#include <gtest/gtest.h>
#include <memory>

using kcs::cModuleLoadException;

namespace {

kucs::cLIMessage message(const char* key, const char* value) {
    kucs::cLIMessage m;
    m << key << value;
    return m;
}

} // namespace

TEST(cModuleLoadExceptionTest, CarriesKindFileAndMessageThroughCopies) {
    const cModuleLoadException e(cModuleLoadException::NoInstance, kucs::cString("/m/libA.so"),
                                 message("$KTR$File %file% is not a plugin!", "/m/libA.so"));
    EXPECT_EQ(e.problem(), cModuleLoadException::NoInstance);
    EXPECT_EQ(e.fileName(), "/m/libA.so");
    EXPECT_EQ(kovtest::exceptionText(e), "File /m/libA.so is not a plugin!");
    EXPECT_EQ(e.typeName(), "cModuleLoadException");
    EXPECT_EQ(e.type(), kstd::cAbstractException::Runtime);
    EXPECT_EQ(e.sourceFileLine(), 0u);

    const std::unique_ptr<kstd::cAbstractException> heap(e.createObject());
    const auto* copy = dynamic_cast<const cModuleLoadException*>(heap.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->problem(), cModuleLoadException::NoInstance);
    EXPECT_EQ(copy->fileName(), "/m/libA.so");
    EXPECT_EQ(kovtest::exceptionText(*copy), "File /m/libA.so is not a plugin!");

    cModuleLoadException other(cModuleLoadException::OSError, kucs::cString("/m/libB.so"),
                               message("$KTR$Operating system returned error: %error%!", "(2)"));
    other = e;
    EXPECT_EQ(other.problem(), cModuleLoadException::NoInstance);
    EXPECT_EQ(other.fileName(), "/m/libA.so");

    cModuleLoadException third(cModuleLoadException::InvalidModule, kucs::cString("/m/libC.so"),
                               message("$KTR$Invalid module. Missing kovVersion section!", ""));
    other.swap(third);
    EXPECT_EQ(other.problem(), cModuleLoadException::InvalidModule);
    EXPECT_EQ(other.fileName(), "/m/libC.so");
    EXPECT_EQ(kovtest::exceptionText(other), "Invalid module. Missing kovVersion section!");
    EXPECT_EQ(third.fileName(), "/m/libA.so");
    EXPECT_EQ(kovtest::exceptionText(third), "File /m/libA.so is not a plugin!");
}

TEST(cModuleLoadExceptionTest, IsFoundInAChainByItsTypeName) {
    kstd::cRuntimeException wrapper(message("$KTR$Unable to component \"%sModuleName%\"", "x"),
                                    nullptr, 0);
    wrapper.link(cModuleLoadException(
        cModuleLoadException::OSError, kucs::cString("x"),
        message("$KTR$Operating system returned error: %error%!", "(2): \"gone\"")));
    const kstd::cAbstractException* found = wrapper.has("cModuleLoadException");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(static_cast<const cModuleLoadException*>(found)->problem(),
              cModuleLoadException::OSError);
}
