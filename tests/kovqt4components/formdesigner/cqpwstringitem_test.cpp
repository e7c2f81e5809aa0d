// The text property item: the line edit of Unicode properties, the choice page of 8-bit
// properties with predefined values, restricted properties, empty and non-ASCII input, the
// revert.
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstringitem.h"
#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "accesskeys.h"
#include "propertywidgettesthelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

using kmva::cDVIAsciiStringProperty;

class cQPWStringItemTest : public kpwtest::cPropertyTableTest {
protected:
    /// An 8-bit property with value, default "", and the values (value, description).
    cDVIAsciiStringProperty& ascii(const char* value,
                                   std::vector<std::pair<const char*, const char*>> values = {},
                                   bool only = false) {
        auto& p = make<cDVIAsciiStringProperty>(0U, "ModelType", "Model", nullptr, "The type", "");
        p = kstd::cAsciiString(value);
        for (const auto& [v, text] : values)
            p.predefinedValues().push_back(cDVIAsciiStringProperty::tPredefinedValue{v, text});
        p.setOnlyAllowPredefinedValues(only);
        return p;
    }
    void open(kmva::cDVIAbstractProperty& p) {
        item = qobject_cast<cQPWStringItem*>(addRow(p).item);
        ASSERT_NE(item, nullptr);
        label = item->findChild<QLabel*>();
        edit = item->findChild<QLineEdit*>();
        choice = item->findChild<QComboBox*>();
    }
    std::vector<std::string> entries() const { return kpwtest::comboEntries(*choice); }
    void choose(int index) { kpwtest::chooseEntry(*choice, index); }
    void type(const QString& text) {
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    cQPWStringItem* item = nullptr;
    QLabel* label = nullptr;
    QLineEdit* edit = nullptr;
    QComboBox* choice = nullptr;
};

const std::vector<std::pair<const char*, const char*>> cKinds = {{"closeAccept", "Accept button"},
                                                                 {"closeReject", "Reject button"}};

TEST_F(cQPWStringItemTest, AUnicodePropertyStoresTheLineOnReturnAndStaysOpen) {
    auto& tip = make<kmva::cDVIUCStringProperty>(0U, "ToolTip", "Text", nullptr, "Tip",
                                                 kucs::cString("old"));
    open(tip);
    EXPECT_EQ(label->text().toStdString(), "old");
    press(*item);
    EXPECT_EQ(item->currentIndex(), 1);
    EXPECT_EQ(choice->count(), 0);
    type(QString::fromUtf8("Gr\u00fc\u00dfe \u20ac"));
    EXPECT_EQ(tip.value(), qstr(QString::fromUtf8("Gr\u00fc\u00dfe \u20ac")));
    EXPECT_EQ(label->text(), QString::fromUtf8("Gr\u00fc\u00dfe \u20ac"));
    EXPECT_EQ(changed.calls, 1U);
    EXPECT_EQ(item->currentIndex(), 1);
}

TEST_F(cQPWStringItemTest, APredefinedValueShowsItsDescriptionAndOpensTheChoicePage) {
    cDVIAsciiStringProperty& p = ascii("closeReject", cKinds);
    open(p);
    EXPECT_EQ(entries(), (std::vector<std::string>{"Accept button", "Reject button", "Custom..."}));
    EXPECT_EQ(label->text().toStdString(), "Reject button");
    press(*item);
    EXPECT_EQ(item->currentIndex(), 2);
    EXPECT_EQ(choice->currentIndex(), 1);
}

TEST_F(cQPWStringItemTest, ChoosingStoresTheValueNotTheDescription) {
    cDVIAsciiStringProperty& p = ascii("", cKinds);
    open(p);
    press(*item);
    choose(0);
    EXPECT_EQ(std::string(p.value().c_str()), "closeAccept");
    EXPECT_EQ(label->text().toStdString(), "Accept button");
    EXPECT_EQ(edit->text().toStdString(), "closeAccept");
    EXPECT_EQ(changed.calls, 1U);
    EXPECT_EQ(item->currentIndex(), 2);
}

TEST_F(cQPWStringItemTest, CustomShowsTheLineWithTheValueAndWritesNothing) {
    cDVIAsciiStringProperty& p = ascii("closeReject", cKinds);
    open(p);
    press(*item);
    choose(2);
    EXPECT_EQ(item->currentIndex(), 1);
    EXPECT_EQ(item->editPage(), 1);
    EXPECT_EQ(edit->text().toStdString(), "closeReject");
    EXPECT_EQ(std::string(p.value().c_str()), "closeReject");
    EXPECT_EQ(changed.calls, 0U);
}

TEST_F(cQPWStringItemTest, ARestrictedPropertyHasNoCustomEntry) {
    cDVIAsciiStringProperty& p = ascii("", cKinds, true);
    open(p);
    EXPECT_EQ(entries(), (std::vector<std::string>{"Accept button", "Reject button"}));
    press(*item);
    EXPECT_EQ(item->currentIndex(), 2);
    choose(1);
    EXPECT_EQ(std::string(p.value().c_str()), "closeReject");
}

TEST_F(cQPWStringItemTest, AnEmptyLineIsStoredAndTheNextPressOpensTheChoicePage) {
    cDVIAsciiStringProperty& p = ascii("other", cKinds);
    open(p);
    EXPECT_EQ(item->editPage(), 2);
    press(*item);
    choose(2); // "Custom..."
    type(QString());
    EXPECT_TRUE(p.value().empty());
    EXPECT_EQ(changed.calls, 1U);
    EXPECT_EQ(item->currentIndex(), 1);
    press(*item); // closes the open editor through the table and opens it again
    EXPECT_EQ(item->currentIndex(), 2);
}

// An 8-bit property holds a name the form format keeps as ASCII: the line is refused with
// a message, and the value stays.
TEST_F(cQPWStringItemTest, CharactersBeyondAsciiAreRefusedWithAMessage) {
    cDVIAsciiStringProperty& p = ascii("closeAccept");
    open(p);
    press(*item);
    QString message;
    // The message box runs its own loop: it is read and closed from there.
    QTimer::singleShot(0, [&] {
        if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            box->close();
        }
    });
    type(QString::fromUtf8("B\u00e4r \u20ac"));
    EXPECT_EQ(std::string(p.value().c_str()), "closeAccept");
    EXPECT_EQ(changed.calls, 0U);
    EXPECT_TRUE(message.contains(QStringLiteral("\"ModelType\" takes ASCII characters only")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8("\"\u00e4\" is not one")))
        << message.toStdString();
    EXPECT_EQ(edit->text(), QString::fromUtf8("B\u00e4r \u20ac")) << "the line stays for a fix";
    type(QStringLiteral("Bar"));
    EXPECT_EQ(std::string(p.value().c_str()), "Bar");

    // In German the whole message is German.
    const kaccesskeytest::cGermanTexts german;
    QTimer::singleShot(0, [&] {
        if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            box->close();
        }
    });
    type(QString::fromUtf8("B\u00e4r"));
    EXPECT_TRUE(message.startsWith(QString::fromUtf8("\"ModelType\" nimmt nur ASCII-Zeichen")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("Der Wert bleibt, wie er war.")))
        << message.toStdString();
}

TEST_F(cQPWStringItemTest, ALineEqualToAPredefinedValueSelectsIt) {
    cDVIAsciiStringProperty& p = ascii("x", cKinds);
    open(p);
    press(*item);
    choose(2);
    type(QStringLiteral("closeAccept"));
    EXPECT_EQ(std::string(p.value().c_str()), "closeAccept");
    EXPECT_EQ(choice->currentIndex(), 0);
    EXPECT_EQ(item->editPage(), 2);
    // The label keeps the typed text until the next refresh.
    EXPECT_EQ(label->text().toStdString(), "closeAccept");
    table.sigUpdateInfo();
    EXPECT_EQ(label->text().toStdString(), "Accept button");
}

TEST_F(cQPWStringItemTest, TheRevertRestoresTheDefaultAndClosesLater) {
    auto& tip = make<kmva::cDVIUCStringProperty>(0U, "ToolTip", "Text", nullptr, "Tip",
                                                 kucs::cString("default"));
    tip = kucs::cString("changed");
    open(tip);
    press(*item);
    item->currentWidget()->findChild<QPushButton*>()->click();
    EXPECT_EQ(tip.value(), kucs::cString("default"));
    EXPECT_EQ(label->text().toStdString(), "default");
    EXPECT_EQ(changed.calls, 1U);
    EXPECT_EQ(item->currentIndex(), 1);
    runQueue();
    EXPECT_EQ(item->currentIndex(), 0);
}

} // namespace
