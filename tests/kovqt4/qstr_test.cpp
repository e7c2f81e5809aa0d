// The QString conversions, the signal blocker and the Qt-to-framework signal bridge.
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4signal2signal.h"
#include "kovqt4/src/q4assist/ckq4signalblocker.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "qttesthelpers.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QString>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

kucs::cString codePoints(std::initializer_list<unsigned int> points) {
    kucs::cString s;
    for (const unsigned int p : points)
        s.append(p);
    return s;
}

TEST(QStrTest, EmptyTextsAreEmptyButNotNull) {
    const QString q = qstr(kucs::cString());
    EXPECT_TRUE(q.isEmpty());
    EXPECT_FALSE(q.isNull());
    EXPECT_TRUE(qstr(kstd::cAsciiString("")).isEmpty());
    EXPECT_EQ(qstr(QString()).length(), 0U);
    EXPECT_EQ(qstr(QString("")).length(), 0U);
}

TEST(QStrTest, CodePointsSurviveTheRoundTrip) {
    const struct {
        const char* name;
        kucs::cString text;
        qsizetype utf16Length;
    } cases[] = {
        {"ASCII", codePoints({'K', 'o', 'v'}), 3},
        {"umlauts", codePoints({0xE4, 0xF6, 0xFC, 0xDF}), 4},
        {"BMP beyond Latin-1", codePoints({0x20AC, 0x4E2D, 0xFFFD}), 3},
        {"U+1F600 as a surrogate pair", codePoints({0x1F600}), 2},
        {"mixed", codePoints({'a', 0x10348, 'b'}), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString q = qstr(c.text);
        EXPECT_EQ(q.length(), c.utf16Length);
        const kucs::cString back = qstr(q);
        EXPECT_TRUE(back == c.text);
        EXPECT_EQ(back.length(), c.text.length());
    }
    const QString smiley = qstr(codePoints({0x1F600}));
    EXPECT_TRUE(smiley.at(0).isHighSurrogate());
    EXPECT_EQ(QString(smiley).toUcs4().at(0), 0x1F600U);
}

TEST(QStrTest, AsciiStringBytesAreLatin1AndStopAtZero) {
    EXPECT_EQ(qstr(kstd::cAsciiString("\xE4")), QString(QChar(0xE4)));
    EXPECT_EQ(qstr(kstd::cAsciiString("Key \xFF")).at(4).unicode(), 0xFFU);
    kstd::cAsciiString withZero("ab");
    withZero += '\0';
    withZero += 'c';
    EXPECT_EQ(qstr(withZero), QString("ab"));
}

TEST(QStrTest, AZeroCharacterIsRejectedByTheDecoder) {
    EXPECT_THROW((void)qstr(QString(QChar(0))), kstd::cAbstractException);
}

TEST(QStrTest, DisplayTextsAreCutWithAnEllipsis) {
    const unsigned int limit = cDisplayTextLimit;
    /// text: limit - 1 'a', then the code points of tail.
    const auto text = [&](std::initializer_list<unsigned int> tail) {
        kucs::cString s;
        (void)s.appendElements(limit - 1, 'a');
        for (const unsigned int p : tail)
            s.append(p);
        return s;
    };
    const QString ellipsis(QChar(0x2026));
    const QString head(static_cast<qsizetype>(limit - 1), QChar('a'));
    const struct {
        const char* name;
        kucs::cString text;
        QString shown;
    } cases[] = {
        {"short", codePoints({'o', 'k'}), QStringLiteral("ok")},
        {"at the limit", text({'b'}), head + QChar('b')},
        {"one beyond", text({'b', 'c'}), head + QChar('b') + ellipsis},
        {"a pair across the limit stays whole or goes", text({0x1F600, 'c'}), head + ellipsis},
        {"far beyond", text({'b', 'c', 'd', 'e', 'f'}), head + QChar('b') + ellipsis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qstrDisplay(c.text), c.shown);
        EXPECT_EQ(displayText(qstr(c.text)), c.shown);
    }
}

TEST(cKQ4SignalBlockerTest, MutesTheObjectAndUnblocksItAfterwards) {
    QLineEdit edit;
    QSignalSpy spy(&edit, &QLineEdit::textChanged);
    {
        const cKQ4SignalBlocker blocker(edit);
        EXPECT_TRUE(edit.signalsBlocked());
        edit.setText("quiet");
    }
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(edit.signalsBlocked());
    edit.setText("heard");
    EXPECT_EQ(spy.count(), 1);

    // The state before is not kept: a widget blocked before the guard is unblocked after it.
    edit.blockSignals(true);
    { const cKQ4SignalBlocker blocker(edit); }
    EXPECT_FALSE(edit.signalsBlocked());
    // Of two nested guards the inner one already unblocks.
    {
        const cKQ4SignalBlocker outer(edit);
        { const cKQ4SignalBlocker inner(edit); }
        EXPECT_FALSE(edit.signalsBlocked());
    }
}

TEST(cKQ4Signal2SignalTest, EachQtEmissionEmitsTheFrameworkSignalOnce) {
    QLineEdit edit;
    auto* bridge = new cKQ4Signal2Signal(&edit); // the parent owns it
    bridge->changed();                           // no slot yet: nothing happens
    kovtest::cCounter counter;
    bridge->sigChanged.connect(counter.slot(), 1);
    QObject::connect(&edit, SIGNAL(returnPressed()), bridge, SLOT(changed()));
    Q_EMIT edit.returnPressed();
    EXPECT_EQ(counter.calls, 1U);
    edit.setText("x");
    EXPECT_EQ(counter.calls, 1U);
    EXPECT_STREQ(bridge->metaObject()->className(), "cKQ4Signal2Signal");

    // A slot that throws does not unwind through Qt's emission.
    kovqttest::cRecordingHandler handler;
    counter.action = [] { throw std::runtime_error("slot failed"); };
    Q_EMIT edit.returnPressed();
    EXPECT_EQ(handler.where, std::vector<std::string>{"cKQ4Signal2Signal::changed"});
    EXPECT_EQ(handler.what, std::vector<std::string>{"slot failed"});
}

} // namespace
