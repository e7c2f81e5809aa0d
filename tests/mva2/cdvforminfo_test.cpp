// The form header as the running system reads it.
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/view/cdvforminfo.h"
#include "viewpropertytesthelpers.h"

#include <gtest/gtest.h>
#include <string>

namespace {

/// A document whose "FormInfo" context holds what fill writes.
kovtest::tBytes document(const std::function<void(ksa::cAbstractSerializer&)>& fill) {
    return kovtest::labelled([&](ksa::cAbstractSerializer& s) {
        s.newLabel("FormInfo");
        ksa::cContext info(s.newContext("FormInfo"));
        fill(s);
        info.release();
    });
}

} // namespace

TEST(cDVFormInfoTest, ReadsTypeNameAndAuthor) {
    using kmva::cDVFormInfo;
    struct tCase {
        const char* name;
        std::function<void(ksa::cAbstractSerializer&)> header;
        cDVFormInfo::FormType type;
        const char* formName;
        const char* author;
    };
    const tCase cases[] = {
        // The designer's full header; the version labels are not read.
        {"designer header",
         [](ksa::cAbstractSerializer& s) {
             s.newLabel("Type").store(kstd::cAsciiString("Dialog"));
             s.newLabel("Name").store(kstd::cAsciiString("Setup"));
             s.newLabel("Author").store(kucs::cString("Ann"));
             s.newLabel("VH").store(2u);
             s.newLabel("VL").store(5u);
             s.newLabel("LastModified").store(kstd::cAsciiString("5/3/2010-9:7.30"));
         },
         cDVFormInfo::Dialog, "Setup", "Ann"},
        {"menu with version",
         [](ksa::cAbstractSerializer& s) {
             s.newLabel("Version").store(kstd::cAsciiString("1.0"));
             s.newLabel("Type").store(kstd::cAsciiString("Menu"));
         },
         cDVFormInfo::Menu, "", ""},
        {"tool bar",
         [](ksa::cAbstractSerializer& s) {
             s.newLabel("Type").store(kstd::cAsciiString("ToolBar"));
         },
         cDVFormInfo::ToolBar, "", ""},
        // Types compare case-sensitively.
        {"lower case",
         [](ksa::cAbstractSerializer& s) {
             s.newLabel("Type").store(kstd::cAsciiString("dialog"));
         },
         cDVFormInfo::Unknown, "", ""},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = kovtest::reader(document(c.header));
        const cDVFormInfo info(*d);
        const cDVFormInfo copy(info);
        EXPECT_EQ(copy.type(), c.type);
        EXPECT_EQ(std::string(copy.name().c_str()), c.formName);
        EXPECT_EQ(copy.author(), kucs::cString(c.author));
    }
}

TEST(cDVFormInfoTest, MissingOrMistypedHeaderFails) {
    const kovtest::tBytes noHeader = kovtest::labelled([](ksa::cAbstractSerializer& s) {
        s.newLabel("ViewElement").store(kstd::cAsciiString("x"));
    });
    const kovtest::tBytes noType = document(
        [](ksa::cAbstractSerializer& s) { s.newLabel("Name").store(kstd::cAsciiString("Setup")); });
    const kovtest::tBytes wrongType = document(
        [](ksa::cAbstractSerializer& s) { s.newLabel("Type").store(kucs::cString("Dialog")); });
    for (const kovtest::tBytes* bytes : {&noHeader, &noType, &wrongType}) {
        auto d = kovtest::reader(*bytes);
        EXPECT_THROW(kmva::cDVFormInfo info(*d), kstd::cAbstractException);
    }
}
