// The log record and the log node writer: records and kind messages reach the log model's
// nodes through the application's argument "log", resolved anew at every write.
#include "../kov_core/rmi/signaltesthelpers.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"
#include "lib_progunit/libprogunit/clogmsg.h"
#include "progunittestapp.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kovtest::chainTexts;
using kovtest::cProgUnitTestApp;
using kovtest::cTestLog;
using kovtest::messageText;
using kovtest::text;

namespace {

/// The six values of a record as one text.
std::string fields(const cLogMsg& r) {
    return text(r.LogSource) + "|" + text(r.ModelNode) + "|" + text(r.LIMessage) + "|" +
           text(r.Filename) + "|" + std::to_string(r.LineNumber) + "|" + std::to_string(r.colorRGB);
}

cLogMsg record(const char* source, const char* key, std::uint32_t line) {
    return cLogMsg(source, "message", kucs::cLIMessage(kstd::cAsciiString(key)), "f.c", line,
                   0xFF0000);
}

class cLoggerHandlerModelNodeTest : public ::testing::Test {
protected:
    cProgUnitTestApp app;
    cTestLog log;
    cLoggerHandlerModelNode writer{app.componentMgr()};
};

} // namespace

TEST(cLogMsgTest, DefaultsCopiesAndSwaps) {
    const cLogMsg empty;
    EXPECT_EQ(fields(empty), "||||0|0");

    cLogMsg a = record("UI", "first", 1);
    cLogMsg b(a);
    EXPECT_EQ(fields(b), fields(a));
    b = record("dev", "second", 2);
    EXPECT_EQ(fields(a), "UI|message|first|f.c|1|16711680");
    a.swap(b);
    EXPECT_EQ(fields(a), "dev|message|second|f.c|2|16711680");
    EXPECT_EQ(fields(b), "UI|message|first|f.c|1|16711680");
}

TEST(cLogMsgTest, ARecordNodeRefusesToStoreOrLoadItsValue) {
    cTestLog::tRecordNode node("LogMsg");
    EXPECT_EQ(std::string(node.typeName().c_str()), "cLogMsg");
    ksa::cSerializeBinary s;
    try {
        node.serialize(s, 1);
        ADD_FAILURE() << "a record was stored";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_NE(messageText(e).find("cLogMsg"), std::string::npos) << messageText(e);
    }
    // The properties alone can be stored.
    EXPECT_NO_THROW(node.serialize(s, 2));
}

TEST_F(cLoggerHandlerModelNodeTest, RecordsReachTheLogInOrderWithTheirValues) {
    log.bind(app);
    writer.writeRecord(record("dev", "first", 1));
    writer.writeRecord(record("dev", "second", 2));
    ASSERT_EQ(log.records.size(), 2u);
    EXPECT_EQ(fields(log.records[0]), "dev|message|first|f.c|1|16711680");
    EXPECT_EQ(fields(log.records[1]), "dev|message|second|f.c|2|16711680");
    EXPECT_EQ(fields(log.logMsg.value()), fields(log.records[1]));
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(cLoggerHandlerModelNodeTest, MessagesGoToTheNodeOfTheirKind) {
    log.bind(app);
    writer.writeMessage("debug", kucs::cLIMessage(kstd::cAsciiString("polled")));
    EXPECT_EQ(log.messages, std::vector<std::string>{"polled"});
    EXPECT_EQ(text(log.debug.value()), "polled");
    EXPECT_EQ(text(log.message.value()), "");

    try {
        writer.writeMessage("verbose", kucs::cLIMessage(kstd::cAsciiString("lost")));
        ADD_FAILURE() << "an unknown kind was written";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_NE(messageText(e).find("verbose"), std::string::npos) << messageText(e);
    }
    EXPECT_EQ(log.messages.size(), 1u);
    EXPECT_TRUE(log.records.empty());
}

TEST_F(cLoggerHandlerModelNodeTest, ALogPublishedLaterIsUsedFromTheNextWriteOn) {
    EXPECT_THROW(writer.writeRecord(record("dev", "early", 1)), kstd::cAbstractException);
    log.bind(app);
    writer.writeRecord(record("dev", "late", 2));
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(text(log.records[0].LIMessage), "late");
}

TEST_F(cLoggerHandlerModelNodeTest, ANodeOfAnotherTypeOrNotWritableRefusesTheValue) {
    log.bind(app);
    try {
        writer.writeRecord(record("dev", "x", 1));
        log.logMsg.properties().setWritable(false);
        writer.writeRecord(record("dev", "refused", 2));
        ADD_FAILURE() << "a node that is not writable took the record";
    } catch (const kstd::cAbstractException& e) {
        const std::vector<std::string> chain = chainTexts(e);
        EXPECT_EQ(chain.front(), "Unable to change model \"LogMsg\"!");
    }
    EXPECT_EQ(log.records.size(), 1u);

    // A record written to a kind node: the typed view does not fit.
    kmva::cDMDataModel other("Other");
    cTestLog::tMessageNode wrong("LogMsg");
    other.addNode(wrong);
    app.globalKMVArgList().setParameter("log", other);
    EXPECT_THROW(writer.writeRecord(record("dev", "x", 1)), kstd::cAbstractException);
}
