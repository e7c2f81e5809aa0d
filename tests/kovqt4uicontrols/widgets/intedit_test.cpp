// The integer edit element: the value in a number base, checked while typed and written when
// editing finishes, the mouse wheel, the stored context menu of bases and the stored dialog
// of four bases.
#include "../../gui/popupmenu.h"
#include "indicatortest.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QValidator>
#include <QWheelEvent>
#include <functional>

namespace {

using namespace kovviewtest;

/// The edits of intedit.xui.
class IntEditElementTest : public cIndicatorTest {
protected:
    IntEditElementTest() : form(dialog("intedit.xui")) {}

    QLineEdit& edit(const char* name) {
        auto* const found = element<QLineEdit>(*form, name);
        if (!found)
            ADD_FAILURE() << "no element " << name;
        return found ? *found : fallback;
    }
    static std::string textOf(const QLineEdit& e) { return e.text().toStdString(); }
    static bool isRed(const QLineEdit& e) {
        return e.palette().color(QPalette::Text) == QColor(255, 80, 80);
    }
    /// Types keys into e as the user does.
    static void type(QLineEdit& e, const char* keys) { QTest::keyClicks(&e, QString(keys)); }
    static void wheel(QLineEdit& e, int delta) {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&e, &event);
    }
    /// Opens the context menu of e; while it is up, act gets it (a null menu when none came
    /// up), then it is closed.
    static void contextMenu(QLineEdit& e, const std::function<void(QMenu*)>& act) {
        kovqttest::withPopupMenu(
            [&] {
                QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                        e.mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(&e, &event);
            },
            act);
    }
    static QAction* entry(QMenu* menu, const char* text) {
        return kovqttest::menuEntry(menu, text);
    }

    kstd::tAutoPtr<cKQ4AppWidget> form;
    QLineEdit fallback;
};

TEST_F(IntEditElementTest, ShowsTheNodeInItsBaseWithFixedLength) {
    m->value = 10;
    EXPECT_EQ(textOf(edit("hex")), "0A");
    EXPECT_EQ(edit("hex").maxLength(), 2);
    EXPECT_EQ(textOf(edit("nowheel")), "A");
    EXPECT_EQ(textOf(edit("bin")), "1010");
    EXPECT_EQ(edit("bin").maxLength(), 8);
    m->value = 255;
    EXPECT_EQ(textOf(edit("hex")), "FF");
    EXPECT_EQ(pendingSubmits("value"), 0u);
    EXPECT_TRUE(edit("hex").isEnabled());
    // A node without a range takes every unsigned value: 16 hexadecimal digits.
    m->number = -1;
    EXPECT_EQ(textOf(edit("wide")), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(edit("wide").maxLength(), 16);
}

TEST_F(IntEditElementTest, TypedTextIsCheckedAndWrittenWhenEditingFinishes) {
    QLineEdit& limited = edit("limited");
    EXPECT_EQ(textOf(limited), "10");
    limited.selectAll();
    type(limited, "ff");
    // Letters become capitals; 255 lies above 200: red while typed.
    EXPECT_EQ(textOf(limited), "FF");
    EXPECT_TRUE(isRed(limited));
    EXPECT_EQ(m->limited.value(), 16);
    QTest::keyClick(&limited, Qt::Key_Return);
    EXPECT_EQ(textOf(limited), "C8");
    EXPECT_FALSE(isRed(limited));
    EXPECT_EQ(m->limited.value(), 200);
    EXPECT_EQ(pendingSubmits("limited"), 1u);
    runQueue();
    // Below the range: the minimum.
    limited.selectAll();
    type(limited, "5");
    EXPECT_TRUE(isRed(limited));
    QTest::keyClick(&limited, Qt::Key_Return);
    EXPECT_EQ(textOf(limited), "10");
    EXPECT_EQ(m->limited.value(), 16);
    // An unchanged value is not written again.
    runQueue();
    QTest::keyClick(&limited, Qt::Key_Return);
    EXPECT_EQ(pendingSubmits("limited"), 0u);
}

TEST_F(IntEditElementTest, OutOfRangeTextTurnsRedAndIsClampedToTheMaximum) {
    // The edit takes two hexadecimal digits for 0..255; the text "1FF" reaches it only
    // through its slots.
    m->value = 10;
    QLineEdit& hex = edit("hex");
    QMetaObject::invokeMethod(&hex, "uiTextChanged", Q_ARG(QString, QString("1FF")));
    EXPECT_TRUE(isRed(hex));
    EXPECT_EQ(hex.palette().color(QPalette::Text), QColor(255, 80, 80));
    QMetaObject::invokeMethod(&hex, "adjustAndShowValue", Q_ARG(QString, QString("1FF")));
    EXPECT_EQ(textOf(hex), "FF");
    EXPECT_FALSE(isRed(hex));
    QTest::keyClick(&hex, Qt::Key_Return);
    EXPECT_EQ(m->value.value(), 255);
}

TEST_F(IntEditElementTest, ValidatorRefusesCharactersOutsideTheBase) {
    const struct {
        const char* edit;
        const char* keys;
        const char* text;
    } cases[] = {
        {"bin", "2", "0"},      // base 2 refuses "2"
        {"bin", "101", "101"},  //
        {"nowheel", "a", "A"},  // base 16 takes "a" as "A"
        {"nowheel", "g-", "0"}, // no letter beyond F, no sign
        {"wide", "fF", "FF"},   //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.keys);
        QLineEdit& e = edit(c.edit);
        e.selectAll();
        e.del();
        type(e, c.keys);
        EXPECT_EQ(textOf(e), c.keys[0] == '2' || c.keys[0] == 'g' ? "" : c.text);
        QTest::keyClick(&e, Qt::Key_Return);
        EXPECT_EQ(textOf(e), c.text);
    }
    int pos = 0;
    QString text("0aG");
    ASSERT_NE(edit("nowheel").validator(), nullptr);
    EXPECT_EQ(edit("nowheel").validator()->validate(text, pos), QValidator::Invalid);
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(text, QString("0AG"));
    QString fixed("1x2Y3");
    edit("nowheel").validator()->fixup(fixed);
    EXPECT_EQ(fixed, QString("123"));
}

TEST_F(IntEditElementTest, WheelStepsByOneWithinTheRangeOnlyWhenEnabled) {
    m->value = 254;
    QLineEdit& hex = edit("hex");
    wheel(hex, 120);
    EXPECT_EQ(textOf(hex), "FF");
    EXPECT_EQ(m->value.value(), 255);
    wheel(hex, 120);
    EXPECT_EQ(m->value.value(), 255);
    runQueue();
    m->value = 0;
    wheel(hex, -120);
    EXPECT_EQ(m->value.value(), 0);
    EXPECT_EQ(textOf(hex), "00");
    wheel(hex, 120);
    EXPECT_EQ(m->value.value(), 1);
    runQueue();
    // Without EnableWheel nothing happens.
    wheel(edit("nowheel"), 120);
    EXPECT_EQ(m->value.value(), 1);
    EXPECT_EQ(textOf(edit("nowheel")), "1");
    // The whole 64 bits: no wrap at either end.
    m->number = -1;
    runQueue();
    wheel(edit("wide"), 120);
    EXPECT_EQ(m->number.value(), -1);
}

TEST_F(IntEditElementTest, BaseOutsideTwoToSixteenIsClamped) {
    m->number = 5;
    EXPECT_EQ(textOf(edit("low")), "101");
    EXPECT_EQ(edit("low").maxLength(), 64);
    EXPECT_EQ(textOf(edit("high")), "5");
    EXPECT_EQ(edit("high").maxLength(), 16);
    // A bound Base gets the clamped value back.
    m->value = 9;
    m->level = 1;
    EXPECT_EQ(textOf(edit("boundBase")), "1001");
    runQueue();
    EXPECT_EQ(m->level.value(), 2);
    m->level = 8;
    EXPECT_EQ(textOf(edit("boundBase")), "11");
}

TEST_F(IntEditElementTest, UnreadableNodeShowsStarsAndNoNodeNothing) {
    m->number = 7;
    m->number.properties().setReadable(false);
    EXPECT_EQ(textOf(edit("wide")), "****");
    EXPECT_FALSE(edit("wide").isEnabled());
    m->value.properties().setReadable(false);
    EXPECT_EQ(textOf(edit("hex")), "****");
    EXPECT_EQ(textOf(edit("none")), "");
    EXPECT_FALSE(edit("none").isEnabled());
    m->value.properties().setReadable(true);
    m->value.properties().setWritable(false);
    EXPECT_EQ(textOf(edit("hex")), "00");
    EXPECT_FALSE(edit("hex").isEnabled());
    // A string node is not bound; the tool tip says why.
    EXPECT_EQ(edit("text").toolTip(),
              QString("Unsupported model type (cString) Only int models are supported!"));
    EXPECT_FALSE(edit("text").isEnabled());
    // The model goes: empty and disabled.
    m.reset();
    EXPECT_EQ(textOf(edit("nowheel")), "");
    EXPECT_FALSE(edit("nowheel").isEnabled());
}

TEST_F(IntEditElementTest, ContextMenuSwitchesTheBase) {
    m->value = 10;
    QLineEdit& nowheel = edit("nowheel");
    QStringList texts;
    bool hexChecked = false;
    contextMenu(nowheel, [&](QMenu* menu) {
        ASSERT_NE(menu, nullptr);
        for (const QAction* const a : menu->actions())
            texts << (a->isSeparator() ? QString("-") : a->text());
        hexChecked = entry(menu, "Hexadecimal") && entry(menu, "Hexadecimal")->isChecked();
        ASSERT_NE(entry(menu, "Binary"), nullptr);
        EXPECT_TRUE(entry(menu, "Binary")->isEnabled());
        entry(menu, "Binary")->trigger();
    });
    EXPECT_EQ(texts,
              QStringList({"&Hexadecimal", "&Decimal", "&Octal", "&Binary", "-", "&More..."}));
    EXPECT_TRUE(hexChecked);
    runQueue();
    EXPECT_EQ(textOf(nowheel), "1010");
    EXPECT_EQ(nowheel.maxLength(), 8);
    EXPECT_EQ(m->value.value(), 10);
    // Now the binary item is the checked one.
    contextMenu(nowheel, [&](QMenu* menu) {
        ASSERT_NE(entry(menu, "Binary"), nullptr);
        EXPECT_TRUE(entry(menu, "Binary")->isChecked());
        EXPECT_FALSE(entry(menu, "Hexadecimal")->isChecked());
    });
}

TEST_F(IntEditElementTest, ContextMenuOfAFixedBaseHasItsBaseItemsDisabled) {
    contextMenu(edit("fixedBase"), [&](QMenu* menu) {
        ASSERT_NE(entry(menu, "Binary"), nullptr);
        EXPECT_FALSE(entry(menu, "Binary")->isEnabled());
        EXPECT_FALSE(entry(menu, "Decimal")->isEnabled());
        ASSERT_NE(entry(menu, "More..."), nullptr);
        EXPECT_TRUE(entry(menu, "More...")->isEnabled());
    });
}

TEST_F(IntEditElementTest, ContextMenuPropertyOpensThatFormAfterTheEvent) {
    QLineEdit& custom = edit("custom");
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            custom.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&custom, &event);
    EXPECT_TRUE(app.mgr.executed.empty());
    runQueue();
    EXPECT_EQ(app.mgr.executed, std::vector<std::string>{"menus.xui"});
}

TEST_F(IntEditElementTest, MoreOpensTheDecimalValueDialogInStepWithTheNode) {
    m->value = 10;
    QLineEdit& nowheel = edit("nowheel");
    contextMenu(nowheel, [&](QMenu* menu) {
        ASSERT_NE(entry(menu, "More..."), nullptr);
        entry(menu, "More...")->trigger();
    });
    std::vector<std::string> first;
    std::vector<std::string> followed;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* const top : QApplication::topLevelWidgets()) {
            auto* const dec = top->findChild<QLineEdit*>("decEdit");
            if (!dec || !top->isVisible())
                continue;
            shown = true;
            EXPECT_EQ(top->windowTitle(), QString("Decimal Value"));
            const char* const names[] = {"decEdit", "hexEdit", "octEdit", "binEdit"};
            for (const char* name : names)
                first.push_back(textOf(*top->findChild<QLineEdit*>(name)));
            m->value = 77;
            for (const char* name : names)
                followed.push_back(textOf(*top->findChild<QLineEdit*>(name)));
            // An edit of the dialog writes the node.
            auto* const hex = top->findChild<QLineEdit*>("hexEdit");
            hex->selectAll();
            QTest::keyClicks(hex, "c8");
            QTest::keyClick(hex, Qt::Key_Return);
            EXPECT_EQ(m->value.value(), 200);
            auto* const close = top->findChild<QPushButton*>("close");
            if (close)
                close->click();
            else
                top->close();
        }
    });
    // The item fires "launchDialog"; its submit runs the dialog.
    runQueue();
    EXPECT_TRUE(shown);
    EXPECT_EQ(first, (std::vector<std::string>{"10", "A", "12", "1010"}));
    EXPECT_EQ(followed, (std::vector<std::string>{"77", "4D", "115", "1001101"}));
    runQueue();
    EXPECT_EQ(textOf(nowheel), "C8");
}

} // namespace
