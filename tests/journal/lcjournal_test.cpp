// The logger component "lcJournal" and its interface: values assigned to its nodes reach
// the consumers of "Logger-Interface", and the document manager's exception entries arrive
// there through the application's argument "log".
#include "../../src/mod_logger/ccomponent.h"
#include "../lib_progunit/progunittestapp.h"
#include "../support/testpaths.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "lib_logger/cabstractloggermgr.h"
#include "lib_logger/cloggermsgformat.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"
#include "mod_lcdocumentmgr/hostjobctrl/cexceptionlog.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using kovtest::text;

namespace {

/// A consumer that resolves the kind like every consumer and records the six values.
class cRecordingConsumer : public cAbstractLoggerMgr {
public:
    piVoid sltLogMessage(const kucs::cString& source, const kucs::cString& kind,
                         const kucs::cLIMessage& message, const kucs::cString& file,
                         unsigned int line, unsigned int color) override {
        auto level = cLoggerMsgFormat::llDebug;
        auto format = cLoggerMsgFormat::lfPlain;
        mFormat.getLLevelAndLFormat(kind, level, format);
        records.push_back(text(source) + "|" + text(kind) + "|" + text(message) + "|" + text(file) +
                          "|" + std::to_string(line) + "|" + std::to_string(color));
        return {};
    }
    std::vector<std::string> records;

private:
    cLoggerMsgFormat mFormat;
};

kucs::cLIMessage msg(const char* key) {
    kucs::cLIMessage m;
    m << key;
    return m;
}

/// An exception with neither a translatable message nor a plain text.
class cBareException : public kstd::cAbstractException {
public:
    cBareException() : kstd::cAbstractException(nullptr, Runtime, nullptr, 0) {}
    [[nodiscard]] kstd::cAbstractException* createObject() const override {
        return new cBareException(*this);
    }
    [[nodiscard]] kstd::cAsciiString typeName() const override { return "cBareException"; }
};

class cJournalTest : public ::testing::Test {
protected:
    cJournalTest() { app.globalKMVArgList().setParameter("log", journal.model()); }

    kovtest::cProgUnitTestApp app;
    ksa::cReferenceFrame frame;
    kjournal::cComponent journal{app.componentMgr(), frame};
    cRecordingConsumer consumer;
};

} // namespace

TEST_F(cJournalTest, PublishesTheModelAndTheProviderInterface) {
    EXPECT_TRUE(journal.explicitLocal());
    std::vector<std::string> names;
    for (const auto* node : journal.model().lstNodes())
        names.push_back(text(node->name()));
    ASSERT_EQ(names.size(), 17u);
    EXPECT_EQ(names.front(), "message");
    EXPECT_EQ(names[15], "Unindent");
    EXPECT_EQ(names.back(), "LogMsg");
    EXPECT_EQ(&journal.getMatchingInterface(cAbstractLoggerMgr::describeLoggerInterface()),
              static_cast<kcs::cAbstractInterface*>(&journal.logger()));
    EXPECT_EQ(text(journal.logger().findSignal("sigLogMessage").parametersTypeString()),
              "const cString&,const cString&,const cLIMessage&,const cString&,piUInt32,piUInt32");
}

TEST_F(cJournalTest, AKindNodeLogsUnderItsName) {
    consumer.connect(journal.logger());
    kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> view(
        journal.model().findNode("warningIndent", kcs::cComponentAddr(0, 0)));
    view = msg("$KNTR$careful");
    ASSERT_EQ(consumer.records.size(), 1u);
    EXPECT_EQ(consumer.records[0], "UI|warningIndent|careful|UnknownFile|0|0");
}

TEST_F(cJournalTest, ARecordArrivesUnchangedOnceForEveryConnectionAndAssignment) {
    consumer.connect(journal.logger());
    consumer.connect(journal.logger());
    cLoggerHandlerModelNode log(app.componentMgr());
    const cLogMsg record("dev", "errorIndent", msg("$KNTR$m"),
                         "a.c", 12, 0xFF00);
    log.writeRecord(record);
    log.writeRecord(record);
    ASSERT_EQ(consumer.records.size(), 4u);
    for (const std::string& r : consumer.records)
        EXPECT_EQ(r, "dev|errorIndent|m|a.c|12|65280");
}

TEST_F(cJournalTest, ARecordWithoutKindMakesTheConsumerThrowToTheWriter) {
    cLoggerHandlerModelNode log(app.componentMgr());
    EXPECT_NO_THROW(log.writeRecord(cLogMsg())); // no consumer: nothing happens
    consumer.connect(journal.logger());
    try {
        log.writeRecord(cLogMsg());
        FAIL() << "no error";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_NE(kovtest::chainText(e).find("Logger \"\" model node not found."),
                  std::string::npos)
            << kovtest::chainText(e);
    }
}

TEST_F(cJournalTest, AnExceptionChainLogsAsAnIndentedBlock) {
    consumer.connect(journal.logger());
    cLoggerHandlerModelNode log(app.componentMgr());
    kucs::cLIMessage top;
    top << "$KTR$Transfer of \"%name%\" failed." << "buf";
    kucs::cLIMessage middle;
    middle << "$KTR$Bad reply.";
    kstd::cRuntimeException e(top, nullptr, 0);
    kstd::cBugException cause(middle, nullptr, 0);
    cause.link(cBareException());
    e.link(cause);
    logException(log, e);
    const std::vector<std::string> expected = {
        "UI|error|Transfer of \"buf\" failed.|UnknownFile|0|0",
        // The causes, without the classes that carried them.
        "UI|errorIndent|Bad reply.|UnknownFile|0|0",
        "UI|error|(no reason given)|UnknownFile|0|0",
        "UI|Unindent||UnknownFile|0|0",
    };
    EXPECT_EQ(consumer.records, expected);
}

TEST_F(cJournalTest, AnExceptionWithoutMessageLogsUnknownError) {
    consumer.connect(journal.logger());
    cLoggerHandlerModelNode log(app.componentMgr());
    logException(log, cBareException());
    ASSERT_EQ(consumer.records.size(), 1u);
    EXPECT_EQ(consumer.records[0], "UI|error|Unknown Error.|UnknownFile|0|0");
}

TEST(cJournalModuleTest, TheLibraryMakesTheComponent) {
    kovtest::cProgUnitTestApp app;
    kstd::tAutoPtr<kpi::cAbstractClassLoader> loader =
        kpi::cPlatform::createClassLoader(kucs::cString(KOV_LCJOURNAL_MODULE));
    unsigned int major = 0, minor = 0;
    loader->getModuleVersion(major, minor);
    EXPECT_EQ(major, 1u);
    ksa::cReferenceFrame frame;
    {
        std::unique_ptr<kcs::cAbstractComponent> component(
            loader->instance(frame, app.componentMgr()));
        ASSERT_NE(component, nullptr);
        EXPECT_TRUE(component->explicitLocal());
        EXPECT_NE(component->hasMatchingInterface(cAbstractLoggerMgr::describeLoggerInterface()),
                  nullptr);
        loader->decRef();
    }
}
