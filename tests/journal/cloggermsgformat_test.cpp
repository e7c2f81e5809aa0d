// The log kind table: lookups both ways, their errors and the level texts.
#include "lib_logger/cloggermsgformat.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string untranslated(const kucs::cLIMessage& m) {
    kstd::cAsciiString out;
    m.untranslated(out);
    return std::string(out.c_str(), out.length());
}

} // namespace

TEST(cLoggerMsgFormatTest, FindsLevelAndFormatOfEveryKind) {
    struct Row {
        const char* kind;
        unsigned int level;
        unsigned int format;
    };
    const Row rows[] = {{"message", 2, 0},          {"messageIndent", 2, 1},
                        {"warningUnindent", 3, 2},  {"errorIndent", 4, 1},
                        {"develErrorUnindent", 1, 2}, {"debug", 0, 0},
                        {"Unindent", 5, 2}};
    const cLoggerMsgFormat table;
    EXPECT_EQ(table.kindCount(), 16u);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        auto level = cLoggerMsgFormat::llError;
        auto format = cLoggerMsgFormat::lfPlain;
        table.getLLevelAndLFormat(r.kind, level, format);
        EXPECT_EQ(level, r.level);
        EXPECT_EQ(format, r.format);
    }
}

TEST(cLoggerMsgFormatTest, KindNamesAreCaseSensitive) {
    const cLoggerMsgFormat table;
    auto level = cLoggerMsgFormat::llWarning;
    auto format = cLoggerMsgFormat::lfIndent;
    try {
        table.getLLevelAndLFormat("Message", level, format);
        FAIL() << "found";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(untranslated(*e.liMessage()), "Logger \"Message\" model node not found.");
    }
    EXPECT_EQ(level, cLoggerMsgFormat::llWarning);
    EXPECT_EQ(format, cLoggerMsgFormat::lfIndent);
}

TEST(cLoggerMsgFormatTest, FindsTheFirstKindOfLevelAndFormat) {
    const cLoggerMsgFormat table;
    cLoggerMsgFormat copy;
    copy = table;
    kucs::cString kind;
    copy.getModelNode(kind, cLoggerMsgFormat::llMessage, cLoggerMsgFormat::lfIndent);
    EXPECT_TRUE(kind == kucs::cString("messageIndent"));
    copy.getModelNode(kind, cLoggerMsgFormat::llNone, cLoggerMsgFormat::lfUnindent);
    EXPECT_TRUE(kind == kucs::cString("Unindent"));
    try {
        copy.getModelNode(kind, cLoggerMsgFormat::llNone, cLoggerMsgFormat::lfPlain);
        FAIL() << "found";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(untranslated(*e.liMessage()), "Logger model node not found.");
    }
    EXPECT_TRUE(kind == kucs::cString());
}

TEST(cLoggerMsgFormatTest, NamesTheLevels) {
    EXPECT_EQ(cLoggerMsgFormat::getLogLeveltoString(cLoggerMsgFormat::llDebug).key().c_str(), std::string("Debug"));
    EXPECT_EQ(cLoggerMsgFormat::getLogLeveltoString(cLoggerMsgFormat::llError).key().c_str(), std::string("Error"));
    EXPECT_EQ(untranslated(cLoggerMsgFormat::getLogLeveltoString(cLoggerMsgFormat::llNone)), "");
    EXPECT_EQ(untranslated(cLoggerMsgFormat::getLogLeveltoString(
                  static_cast<cLoggerMsgFormat::eLogLevel>(7))),
              "Unknown LogLevel");
}
