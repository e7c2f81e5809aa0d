// Every form file that ships (below the outside folder, the chip database's included) is built
// by the Qt data-view manager with every view plug-in loaded: dialogs, menus and tool bars
// alike, none may fail.
#include "../../support/formfiles.h"
#include "docktest.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "mva2/kov_mva/view/cdvforminfo.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QToolBar>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

using namespace kovviewtest;

/// The view plug-in libraries beyond those of viewplugintest.h and docktest.h.
const std::vector<std::string>& morePlugIns() {
    static const std::vector<std::string> names = {
        "KPQtKMVLamp",         "KPQtKMVToolLamp", "KPQtKMVProgress",
        "KPQtKMVToolProgress", "KPQtKMVIntField", "KPQtKMV2dGraph",
        "KPQtKMVModelTree",    "KPQtKMVTreePane", "q4HexPane"};
    return names;
}

class ShippedFormsTest : public cDockTest {
protected:
    ShippedFormsTest() {
        for (const std::string& name : morePlugIns()) {
            ksa::cReferenceFrame none;
            app.mgr.loadDataViewElement(plugInPath(name), none);
        }
    }

    /// Builds the form file path as its type says; the failure's text, empty on success.
    std::string build(const std::string& path) {
        try {
            kstd::tAutoPtr<ksa::cAbstractDeserializer> form =
                kpi::system().coreExtensionMgr.createDeserializer("XML-Config",
                                                                  kucs::cString(path.c_str()));
            const kmva::cDVFormInfo info(*form);
            form->rewind();
            switch (info.type()) {
            case kmva::cDVFormInfo::Dialog: {
                const kstd::tAutoPtr<cKQ4AppWidget> dialog =
                    app.mgr.createDialog(*form, locale, args, nullptr, nullptr, nullptr);
                return dialog.get() != nullptr ? "" : "no dialog";
            }
            case kmva::cDVFormInfo::Menu: {
                const kstd::tAutoPtr<QMenu> menu =
                    app.mgr.createMenu(*form, locale, args, nullptr, nullptr);
                return menu.get() != nullptr ? "" : "no menu";
            }
            case kmva::cDVFormInfo::ToolBar: {
                const kstd::tAutoPtr<QToolBar> bar =
                    app.mgr.createToolBar(*form, locale, args, nullptr);
                return bar.get() != nullptr ? "" : "no tool bar";
            }
            case kmva::cDVFormInfo::Unknown:
                break;
            }
            return "a form type the manager does not know";
        } catch (const kstd::cAbstractException& e) {
            return kovtest::exceptionText(e);
        }
    }
};

TEST_F(ShippedFormsTest, EveryShippedFormBuilds) {
    const std::vector<std::string> forms = kovtest::formsBelow(KOV_SHIPPED_FORMS_DIR);
    // The known-devices form, the chip database's and the script kit's at least.
    for (const char* known :
         {"forms/edManager/frmKnownDevices.xui", "db/shared/DemoChip.xui",
          "forms/scriptKit/uiFrmManageScripts.xui"})
        EXPECT_NE(
            std::find(forms.begin(), forms.end(), std::string(KOV_SHIPPED_FORMS_DIR) + "/" + known),
            forms.end())
            << known;
    for (const std::string& path : forms)
        EXPECT_EQ(build(path), "") << path;
}

TEST_F(ShippedFormsTest, EveryLabelWithAnAccessKeyGivesTheFocusToItsOwnField) {
    // Shown, each label whose text underlines a letter has a buddy that takes the focus; no
    // two labels of a dialog share one (a column of labels beside a column of fields).
    std::size_t labelled = 0;
    std::vector<std::string> forms = kovtest::formsBelow(KOV_SHIPPED_FORMS_DIR);
    for (const std::string& path :
         kovtest::formsBelow(std::string(KOV_SHIPPED_FORMS_DIR) + "/../src"))
        forms.push_back(path);
    for (const std::string& path : forms) {
        kstd::tAutoPtr<ksa::cAbstractDeserializer> form =
            kpi::system().coreExtensionMgr.createDeserializer("XML-Config",
                                                              kucs::cString(path.c_str()));
        const kmva::cDVFormInfo info(*form);
        form->rewind();
        if (info.type() != kmva::cDVFormInfo::Dialog)
            continue;
        kstd::tAutoPtr<cKQ4AppWidget> dialog;
        try {
            dialog = app.mgr.createDialog(*form, locale, args, nullptr, nullptr, nullptr);
        } catch (const kstd::cAbstractException& e) {
            ADD_FAILURE() << path << ": " << kovtest::exceptionText(e);
            continue;
        }
        dialog->show();
        std::set<const QWidget*> fields;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            const QString text = label->text();
            if (!QString(text).remove(QStringLiteral("&&")).contains(QLatin1Char('&')))
                continue;
            ++labelled;
            const QWidget* const field = label->buddy();
            EXPECT_TRUE(field != nullptr && (field->focusPolicy() & Qt::TabFocus) != 0 &&
                        qobject_cast<const QLabel*>(field) == nullptr)
                << path << ": " << text.toStdString();
            EXPECT_TRUE(field == nullptr || fields.insert(field).second)
                << path << ": " << text.toStdString() << " shares its field";
        }
        dialog->hide();
    }
    EXPECT_GE(labelled, 10u);
}

TEST_F(ShippedFormsTest, TheAboutBoxKeepsItsLevelFieldInPlaceWhateverItsLabelSays) {
    // The label before the level field says the level, or (German, the longest) that the tree
    // is updating: the field keeps its place and a gap to the text.
    const std::string path = std::string(KOV_SHIPPED_FORMS_DIR) + "/forms/About/frmAbout.xui";
    kstd::tAutoPtr<ksa::cAbstractDeserializer> form =
        kpi::system().coreExtensionMgr.createDeserializer("XML-Config",
                                                          kucs::cString(path.c_str()));
    kstd::tAutoPtr<cKQ4AppWidget> dialog =
        app.mgr.createDialog(*form, locale, args, nullptr, nullptr, nullptr);
    dialog->show();
    auto* const field = dialog->findChild<QAbstractSpinBox*>();
    ASSERT_NE(field, nullptr);
    QLabel* label = nullptr;
    for (QLabel* const l : dialog->findChildren<QLabel*>())
        if (l->buddy() == field || l->parentWidget() == field->parentWidget())
            if (l->geometry().center().y() >= field->geometry().top() &&
                l->geometry().center().y() <= field->geometry().bottom())
                label = l;
    ASSERT_NE(label, nullptr);
    std::vector<QRect> places;
    for (const char* text : {"&Gezeigte Abh\xC3\xA4ngigkeitsebenen: alle",
                             "&Gezeigte Abh\xC3\xA4ngigkeitsebenen: wird aktualisiert...",
                             "&Gezeigte Abh\xC3\xA4ngigkeitsebenen: 5"}) {
        label->setText(QString::fromUtf8(text));
        QApplication::processEvents();
        dialog->layout()->activate();
        const int textRight =
            label->geometry().left() + label->contentsRect().left() +
            label->fontMetrics().horizontalAdvance(QString(label->text()).remove(QLatin1Char('&')));
        EXPECT_GE(field->geometry().left() - textRight, 6) << text;
        places.push_back(field->geometry());
    }
    EXPECT_EQ(places[1], places[0]);
    EXPECT_EQ(places[2], places[0]);
    dialog->hide();
}

/// The file names of the view plug-ins (application components of type "KMVAView") that the
/// configuration text xml loads.
std::vector<std::string> configuredPlugIns(const std::string& xml) {
    std::vector<std::string> names;
    const std::regex component("<AppComponent>([^]*?)</AppComponent>");
    const std::regex file("<FileName[^>]*>([^<]*)<");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), component);
         it != std::sregex_iterator(); ++it) {
        const std::string body = (*it)[1];
        std::smatch name;
        if (body.find(">KMVAView<") != std::string::npos && std::regex_search(body, name, file))
            names.push_back(name[1]);
    }
    return names;
}

/// The element types that the form file at path names.
std::set<std::string> elementTypes(const std::string& path) {
    const std::string text = kovtest::readFile(path);
    const std::regex element("<Element ContextType=\"([^\"]+)\"");
    std::set<std::string> types;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), element);
         it != std::sregex_iterator(); ++it)
        types.insert((*it)[1]);
    return types;
}

TEST_F(ShippedFormsTest, EveryElementOfAShippedFormComesWithTheGuiConfiguration) {
    // A manager with what the Qt host's GUI configuration gives: the built-in elements and
    // the view plug-ins it names.
    const std::string bin = QCoreApplication::applicationDirPath().toStdString();
    const std::vector<std::string> plugIns =
        configuredPlugIns(kovtest::readFile(bin + "/gui/app.xml"));
    ASSERT_FALSE(plugIns.empty());
    cRecordingMgr configured(app.componentMgr(), kcs::cComponentAddr(1, 2), app.binding);
    cKQ4StaticItemFactories::addTo(configured);
    for (const std::string& name : plugIns) {
        ksa::cReferenceFrame none;
        configured.loadDataViewElement(plugInPath(name), none);
    }
    // The forms of the data folder and those the build installs beside the programs.
    std::vector<std::string> forms = kovtest::formsBelow(KOV_SHIPPED_FORMS_DIR);
    for (const std::string& path : kovtest::formsBelow(bin))
        forms.push_back(path);
    EXPECT_NE(std::find(forms.begin(), forms.end(),
                        bin + "/logMessageView/mnuLogMessagesProperties.xui"),
              forms.end());
    for (const std::string& path : forms)
        for (const std::string& type : elementTypes(path)) {
            std::string failure;
            try {
                (void)configured.dataViewElementExtension(kstd::cAsciiString(type.c_str()));
            } catch (const kstd::cAbstractException& e) {
                failure = kovtest::exceptionText(e);
            }
            EXPECT_EQ(failure, "") << path;
        }
}

/// The access keys of a form file, grouped as a user meets them: the entries of each menu,
/// and the form's own elements outside menus; each key as "<letter> <label>".
struct cAccessKeys {
    std::vector<std::vector<std::string>> groups;
};

cAccessKeys accessKeys(const std::string& path) {
    cAccessKeys keys;
    const QString text = QString::fromStdString(kovtest::readFile(path));
    QXmlStreamReader xml(text);
    // Per open element: whether it is a menu, and the group its entries go to.
    std::vector<std::pair<bool, int>> open;
    keys.groups.emplace_back(); // the form's own elements
    auto letter = [](const QString& label) -> std::string {
        for (qsizetype i = 0; i + 1 < label.size(); ++i) {
            if (label[i] != QLatin1Char('&'))
                continue;
            if (label[i + 1] == QLatin1Char('&')) {
                ++i;
                continue;
            }
            return label.mid(i + 1, 1).toLower().toStdString() + " " + label.toStdString();
        }
        return {};
    };
    int depth = 0;
    std::vector<int> elementDepth;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == QLatin1String("Element") &&
                xml.attributes().hasAttribute(QLatin1String("ContextType"))) {
                const bool menu = xml.attributes().value(QLatin1String("ContextType")) ==
                                  QLatin1String("Menu");
                int group = 0;
                for (auto it = open.rbegin(); it != open.rend(); ++it)
                    if (it->first) {
                        group = it->second;
                        break;
                    }
                open.emplace_back(menu, menu ? static_cast<int>(keys.groups.size()) : group);
                if (menu)
                    keys.groups.emplace_back();
                elementDepth.push_back(depth);
            } else if (xml.name() == QLatin1String("Label") && !open.empty() &&
                       elementDepth.back() == depth - 1) {
                const std::string key = letter(xml.readElementText());
                --depth;
                if (key.empty())
                    continue;
                // A menu's title belongs to the menu around it; a top-level menu's to the
                // form's own elements.
                const auto [isMenu, ownGroup] = open.back();
                int group = isMenu ? 0 : ownGroup;
                for (std::size_t i = open.size() - 1; isMenu && i-- > 0;)
                    if (open[i].first) {
                        group = open[i].second;
                        break;
                    }
                keys.groups[static_cast<std::size_t>(group)].push_back(key);
            }
        } else if (xml.isEndElement()) {
            if (!elementDepth.empty() && elementDepth.back() == depth) {
                elementDepth.pop_back();
                open.pop_back();
            }
            --depth;
        }
    }
    return keys;
}

/// The lines of entries that share their letter, one "<letter>: <label> | <label>" each.
std::vector<std::string> clashes(const std::vector<std::string>& entries) {
    std::map<std::string, std::vector<std::string>> byLetter;
    for (const std::string& entry : entries)
        byLetter[entry.substr(0, entry.find(' '))].push_back(entry.substr(entry.find(' ') + 1));
    std::vector<std::string> out;
    for (const auto& [key, labels] : byLetter)
        if (labels.size() > 1) {
            std::string line = key + ":";
            for (const std::string& label : labels)
                line += " " + label + " |";
            out.push_back(line);
        }
    return out;
}

/// Adds the access keys the main window itself offers through the form at path to english and
/// german, as "<key> <label>": the titles of its top-level menus when menuBar, else its buttons
/// and labelled fields outside menus.
void mainWindowKeys(const std::string& path, bool menuBar, std::vector<std::string>& english,
                    std::vector<std::string>& german);

TEST_F(ShippedFormsTest, AccessKeysAreDistinctInEachMenuAndInTheMainWindow) {
    const std::string data = KOV_SHIPPED_FORMS_DIR;
    const std::string bin = QCoreApplication::applicationDirPath().toStdString();
    // The entries of the main window's menus and of the context menus of the message view
    // and the hex view.
    const std::string hexViewForms = data + "/../src/lib_q4hexedit/viewplugin/element/forms";
    for (const std::string& path :
         {data + "/gui/forms/filemenu.xui", data + "/gui/forms/windowmenu.xui",
          data + "/gui/forms/projectmenu.xui",
          data + "/gui/forms/toolsmenu.xui", data + "/gui/forms/helpmenu.xui",
          data + "/gui/forms/languagemenu.xui",
          bin + "/logMessageView/mnuLogMessagesProperties.xui", hexViewForms + "/hexeditpopup.xui",
          hexViewForms + "/uiMnuDefaultBufferCtrl.xui"})
        for (const std::vector<std::string>& group : accessKeys(path).groups)
            EXPECT_EQ(clashes(group), std::vector<std::string>()) << path;
    // The menu bar's titles, the docks' forms (the known devices' among them) and each
    // document of the chip database share the main window, in both languages.
    std::vector<std::string> english;
    std::vector<std::string> german;
    std::vector<std::string> docks = kovtest::formsBelow(data + "/gui/forms");
    for (const std::string& path : docks)
        mainWindowKeys(path, true, english, german);
    EXPECT_GE(english.size(), 6u);
    docks.push_back(data + "/forms/edManager/frmKnownDevices.xui");
    for (const std::string& path : docks)
        mainWindowKeys(path, false, english, german);
    for (const std::string& path : kovtest::formsBelow(data + "/db")) {
        std::vector<std::string> windowEn = english;
        std::vector<std::string> windowDe = german;
        mainWindowKeys(path, false, windowEn, windowDe);
        EXPECT_EQ(clashes(windowEn), std::vector<std::string>()) << path;
        EXPECT_EQ(clashes(windowDe), std::vector<std::string>()) << path;
    }
}

/// A button, check box, radio button, menu or menu entry of a form file: its label as the file
/// holds it (XML escapes undone), the group its access key must be unique in (0: the form's
/// own elements, else one per menu) and whether it is the title of a top-level menu.
struct cKeyedEntry {
    std::string label;
    int group;
    bool topMenu;
};

/// An element of a form file: its type, its own label (for a label a component makes, the
/// node it writes it into, after "@") and the elements of its box.
struct cFormElement {
    QString type;
    std::string label;
    std::vector<cFormElement> children;
};

/// The elements of the form file at path as a tree below a root without type.
cFormElement formTree(const std::string& path) {
    cFormElement root;
    std::vector<cFormElement*> open{&root};
    std::vector<int> depths{0};
    int depth = 0;
    int labelModel = 0;
    QXmlStreamReader xml(QString::fromStdString(kovtest::readFile(path)));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == QLatin1String("Element") &&
                xml.attributes().hasAttribute(QLatin1String("ContextType"))) {
                open.back()->children.push_back(
                    {xml.attributes().value(QLatin1String("ContextType")).toString(), {}, {}});
                open.push_back(&open.back()->children.back());
                depths.push_back(depth);
            } else if (xml.name() == QLatin1String("Label") && depths.back() == depth - 1) {
                open.back()->label = xml.readElementText().toStdString();
                --depth;
            } else if (xml.name() == QLatin1String("LabelModel") && depths.back() == depth - 1) {
                labelModel = depth;
            } else if (xml.name() == QLatin1String("Element") && labelModel == depth - 1 &&
                       open.back()->label.empty()) {
                // The label comes from a node.
                open.back()->label = "@" + xml.readElementText().toStdString();
                --depth;
            }
        } else if (xml.isEndElement()) {
            if (labelModel == depth)
                labelModel = 0;
            if (depths.size() > 1 && depths.back() == depth) {
                depths.pop_back();
                open.pop_back();
            }
            --depth;
        }
    }
    return root;
}

/// Adds the keyed entries below element to entries: group is that of the menu around it (0:
/// none), groups the number of groups given out so far.
void collectKeyed(const cFormElement& element, int group, bool inMenu, int& groups,
                  std::vector<cKeyedEntry>& entries) {
    static const std::set<QString> keyed = {
        QStringLiteral("PushButton"), QStringLiteral("ToggleButton"),
        QStringLiteral("RadioButton"), QStringLiteral("MenuButton"), QStringLiteral("Menu")};
    for (const cFormElement& child : element.children) {
        const bool menu = child.type == QLatin1String("Menu");
        // A menu's title is an entry of the menu around it; a top-level menu's title belongs
        // to the menu bar.
        if (keyed.count(child.type) != 0 && !child.label.empty())
            entries.push_back({child.label, group, menu && !inMenu});
        collectKeyed(child, menu ? groups++ : group, inMenu || menu, groups, entries);
    }
}

std::vector<cKeyedEntry> keyedEntries(const std::string& path) {
    std::vector<cKeyedEntry> entries;
    int groups = 1;
    collectKeyed(formTree(path), 0, false, groups, entries);
    return entries;
}

/// The own texts of the labels that name a field: the element after the label in its box,
/// else (a column of labels beside a column of fields) the element in the same row of the
/// next box.
void labelledFields(const cFormElement& box, std::vector<std::string>& labels) {
    static const std::set<QString> fields = {
        QStringLiteral("LineEdit"),      QStringLiteral("SpinBox"),
        QStringLiteral("DoubleSpinBox"), QStringLiteral("Slider"),
        QStringLiteral("DecimalEdit"),   QStringLiteral("StringBrowser"),
        QStringLiteral("TreeView"),      QStringLiteral("ModelViewTree"),
        QStringLiteral("HexEdit"),       QStringLiteral("ComboBox")};
    const std::vector<cFormElement>& items = box.children;
    for (std::size_t i = 0; i < items.size(); ++i) {
        labelledFields(items[i], labels);
        for (std::size_t row = 0; row < items[i].children.size(); ++row) {
            const cFormElement& label = items[i].children[row];
            if (label.type != QLatin1String("Label") || label.label.empty())
                continue;
            const std::vector<cFormElement>& column = items[i].children;
            const cFormElement* field = row + 1 < column.size() ? &column[row + 1] : nullptr;
            if ((field == nullptr || field->type == QLatin1String("Label")) &&
                i + 1 < items.size() && row < items[i + 1].children.size())
                field = &items[i + 1].children[row];
            if (field != nullptr && fields.count(field->type) != 0)
                labels.push_back(label.label);
        }
    }
}

TEST_F(ShippedFormsTest, TheFinderSeesTheLabelsOfFields) {
    const kovtest::cTempDir dir;
    const std::string form = dir.path("fields.xui");
    const auto element = [](const char* type, const char* label, const std::string& inner) {
        return std::string("<ViewElement ContextType=\"ViewElement\"><Element ContextType=\"") +
               type + "\">" +
               (label ? std::string("<Label Type=\"AsciiString\">") + label + "</Label>" : "") +
               inner + "</Element></ViewElement>";
    };
    std::ofstream(form)
        << "<Form><ViewElement ContextType=\"ViewElement\">"
        << element("VBox", nullptr,
                   element("Label", "Name:", "") + element("LineEdit", nullptr, "") +
                       element("Label", "Just a text", "") + element("PushButton", "&amp;OK", "") +
                       element("HBox", nullptr,
                               element("VBox", nullptr,
                                       element("Label", "Dec", "") + element("Label", "Hex", "")) +
                                   element("VBox", nullptr,
                                           element("SpinBox", nullptr, "") +
                                               element("DecimalEdit", nullptr, ""))))
        << "</ViewElement></Form>";
    std::vector<std::string> labels;
    labelledFields(formTree(form), labels);
    EXPECT_EQ(labels, (std::vector<std::string>{"Dec", "Hex", "Name:"}));
}

/// The position of the letter label underlines ("&&" is no key); npos when it has none.
std::size_t accessKeyAt(const std::string& label) {
    for (std::size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&')
            continue;
        if (label[i + 1] != '&')
            return i + 1;
        ++i;
    }
    return std::string::npos;
}

/// The access key of a label in lower case; empty when it has none.
std::string accessKeyOf(const std::string& label) {
    const std::size_t at = accessKeyAt(label);
    if (at == std::string::npos)
        return {};
    return QString::fromStdString(label.substr(at, 4)).left(1).toLower().toStdString();
}

/// Whether the underline of label's access key shows: the tail of a "g", "j", "p", "q" or "y"
/// hides it, so a user sees no key there.
bool underlineShows(const std::string& label) {
    const std::size_t at = accessKeyAt(label);
    return at == std::string::npos ||
           std::string_view("gjpqy").find(label[at]) == std::string_view::npos;
}

std::string germanText(const std::string& data, const std::string& key);

/// A label as the English and the German GUI take it ("$KTR$" translated through the German
/// locale files, "$KNTR$" never translated).
std::pair<std::string, std::string> shownTexts(const std::string& data, std::string label) {
    if (label.rfind("$KNTR$", 0) == 0) {
        label.erase(0, 6);
        return {label, label};
    }
    if (label.rfind("$KTR$", 0) == 0)
        label.erase(0, 5);
    return {label, germanText(data, label)};
}

void mainWindowKeys(const std::string& path, bool menuBar, std::vector<std::string>& english,
                    std::vector<std::string>& german) {
    std::vector<cKeyedEntry> keyed = keyedEntries(path);
    std::vector<std::string> labels;
    if (!menuBar)
        labelledFields(formTree(path), labels);
    for (const std::string& label : labels)
        keyed.push_back({label, 0, false});
    for (const cKeyedEntry& entry : keyed) {
        if (menuBar ? !entry.topMenu : entry.topMenu || entry.group != 0)
            continue;
        const auto [shownEn, shownDe] = shownTexts(KOV_SHIPPED_FORMS_DIR, entry.label);
        for (const auto& [shown, keys] : {std::pair{shownEn, &english}, std::pair{shownDe, &german}})
            if (const std::string key = accessKeyOf(shown); !key.empty())
                keys->push_back(key + " " + shown);
    }
}

/// The labels components make for the label nodes of the shipped forms: each one they may show.
const std::map<std::string, std::vector<std::string>> codeMadeLabels = {
    {"ExecLastAgainCaption", {"Res&tart last script", "Res&tart last script (%name%)"}},
};

TEST_F(ShippedFormsTest, EveryButtonMenuEntryAndLabelledFieldHasAUniqueAccessKeyInBothLanguages) {
    const std::string data = KOV_SHIPPED_FORMS_DIR;
    std::vector<std::string> forms = kovtest::formsBelow(data);
    for (const std::string& path : kovtest::formsBelow(data + "/../src"))
        forms.push_back(path);
    std::size_t seen = 0;
    for (const std::string& path : forms) {
        // The title of a popup menu is never shown; the menu bar's menus are the GUI
        // configuration's.
        const bool menuBar = path.find("/gui/forms/") != std::string::npos;
        std::map<int, std::vector<std::string>> english;
        std::map<int, std::vector<std::string>> german;
        // The labels of fields join the dialog's own elements.
        std::vector<cKeyedEntry> keyed = keyedEntries(path);
        std::vector<std::string> labels;
        labelledFields(formTree(path), labels);
        for (const std::string& label : labels)
            keyed.push_back({label, 0, false});
        // A made label shows one of its texts at a time: each is checked beside the others.
        std::vector<cKeyedEntry> made;
        for (auto it = keyed.begin(); it != keyed.end();) {
            if (it->label.rfind('@', 0) != 0) {
                ++it;
                continue;
            }
            const auto texts = codeMadeLabels.find(it->label.substr(1));
            EXPECT_NE(texts, codeMadeLabels.end()) << path << ": the texts of " << it->label;
            if (texts != codeMadeLabels.end())
                for (const std::string& text : texts->second)
                    made.push_back({text, it->group, it->topMenu});
            it = keyed.erase(it);
        }
        const std::size_t fixed = keyed.size();
        keyed.insert(keyed.end(), made.begin(), made.end());
        std::map<int, std::vector<std::string>> madeEnglish;
        std::map<int, std::vector<std::string>> madeGerman;
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            const cKeyedEntry& entry = keyed[i];
            if (entry.topMenu && !menuBar)
                continue;
            ++seen;
            const auto [shownEn, shownDe] = shownTexts(data, entry.label);
            const std::string keyEn = accessKeyOf(shownEn);
            const std::string keyDe = accessKeyOf(shownDe);
            EXPECT_FALSE(keyEn.empty()) << path << ": no access key in \"" << shownEn << "\"";
            EXPECT_FALSE(keyDe.empty()) << path << ": no access key in \"" << shownDe << "\"";
            EXPECT_TRUE(underlineShows(shownEn)) << path << ": \"" << shownEn << "\"";
            EXPECT_TRUE(underlineShows(shownDe)) << path << ": \"" << shownDe << "\"";
            if (!keyEn.empty())
                (i < fixed ? english : madeEnglish)[entry.group].push_back(keyEn + " " + shownEn);
            if (!keyDe.empty())
                (i < fixed ? german : madeGerman)[entry.group].push_back(keyDe + " " + shownDe);
        }
        for (auto* language : {&english, &german})
            for (const auto& [group, entries] : *language)
                EXPECT_EQ(clashes(entries), std::vector<std::string>()) << path;
        for (const auto& [own, alternatives] : {std::pair(&english, &madeEnglish),
                                                std::pair(&german, &madeGerman)})
            for (const auto& [group, texts] : *alternatives)
                for (const std::string& text : texts) {
                    std::vector<std::string> entries = (*own)[group];
                    entries.push_back(text);
                    EXPECT_EQ(clashes(entries), std::vector<std::string>()) << path;
                }
    }
    EXPECT_GE(seen, 100u);
}

TEST_F(ShippedFormsTest, EveryEntryOfTheHexViewsPopupHasAnAccessKey) {
    const std::string forms =
        std::string(KOV_SHIPPED_FORMS_DIR) + "/../src/lib_q4hexedit/viewplugin/element/forms";
    const std::regex label(R"re(<Label Type="AsciiString">([^<]*)</Label>)re");
    const std::regex key(R"re((^|[^&])&amp;[^&])re");
    int entries = 0;
    for (const char* name : {"/hexeditpopup.xui", "/uiMnuDefaultBufferCtrl.xui"}) {
        const std::string text = kovtest::readFile(forms + name);
        for (std::sregex_iterator it(text.begin(), text.end(), label), end; it != end; ++it) {
            const std::string shown = (*it)[1];
            // The popup's own title is never shown.
            if (shown == "HexEdit")
                continue;
            ++entries;
            EXPECT_TRUE(std::regex_search(shown, key)) << name << ": " << shown;
        }
    }
    EXPECT_GE(entries, 20);
}

/// The shown text of a label: without "$KTR$", XML escapes and access-key marks.
std::string shownLabel(std::string label) {
    if (label.rfind("$KTR$", 0) == 0)
        label.erase(0, 5);
    label = std::regex_replace(label, std::regex("&amp;"), "&");
    std::string out;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size())
            ++i;
        out += label[i];
    }
    return out;
}

/// The bold names that open the items of the list under heading in the help page file.
std::set<std::string> helpMenuNames(const std::string& file, const std::string& heading) {
    const std::string help = kovtest::readFile(file);
    const std::size_t from = help.find("<h2>" + heading + "</h2>");
    if (from == std::string::npos)
        return {};
    const std::string list = help.substr(from, help.find("</ul>", from) - from);
    const std::regex item(R"re(<li><b>([^<]+)</b>)re");
    std::set<std::string> named;
    for (std::sregex_iterator it(list.begin(), list.end(), item), end; it != end; ++it)
        named.insert((*it)[1]);
    return named;
}

TEST_F(ShippedFormsTest, TheHelpNamesEachMenuOfTheMenuBar) {
    // The menu bar's menus: the titles of the menu forms the GUI configuration deploys to a
    // place that is no window place ("/..."), in English and through the German locale file.
    const std::string bin = QCoreApplication::applicationDirPath().toStdString();
    const std::string data = KOV_SHIPPED_FORMS_DIR;
    const std::string config = kovtest::readFile(bin + "/gui/app.xml");
    const std::string german = kovtest::readFile(data + "/gui/lang/de.lng");
    const std::regex deploy(R"re(<Form Type="UCString">gui/forms/([^<]+)</Form>\s*)re"
                            R"re(<Target Type="AsciiString">([^/<][^<]*)</Target>)re");
    const std::regex title(R"re(<Element ContextType="Menu">[\s\S]*?<Label Type="AsciiString">)re"
                           R"re(([^<]*)</Label>)re");
    std::set<std::string> menus;
    std::set<std::string> menusDe;
    for (std::sregex_iterator it(config.begin(), config.end(), deploy), end; it != end; ++it) {
        const std::string form = kovtest::readFile(data + "/gui/forms/" + (*it)[1].str());
        std::smatch m;
        if (!std::regex_search(form, m, title))
            continue;
        menus.insert(shownLabel(m[1]));
        // The German entry: "<key>" = "<text>" at a line's start.
        std::string key = std::regex_replace(m[1].str(), std::regex("&amp;"), "&");
        if (key.rfind("$KTR$", 0) == 0)
            key.erase(0, 5);
        const std::string start = "\n\"" + key + "\" = \"";
        const std::size_t at = german.find(start);
        ASSERT_NE(at, std::string::npos) << key;
        const std::size_t from = at + start.size();
        menusDe.insert(shownLabel(german.substr(from, german.find('"', from) - from)));
    }
    EXPECT_GE(menus.size(), 7u);
    EXPECT_EQ(helpMenuNames(data + "/help/gui.html", "Menus"), menus);
    EXPECT_EQ(helpMenuNames(data + "/help/de/gui.html", "Menüs"), menusDe);
}

/// The text of the German entry of key ("<key>" = "<text>" at a line's start in de.lng or
/// the file it includes); empty when there is none.
std::string germanText(const std::string& data, const std::string& key) {
    for (const char* name : {"/gui/lang/de.lng", "/gui/lang/de-messages.lng"}) {
        const std::string german = "\n" + kovtest::readFile(data + name);
        const std::string start = "\n\"" + key + "\" = \"";
        const std::size_t at = german.find(start);
        if (at == std::string::npos)
            continue;
        const std::size_t from = at + start.size();
        return german.substr(from, german.find("\"\n", from) - from);
    }
    return {};
}

/// The page's text with its runs of white space as one blank.
std::string flowingText(const std::string& file) {
    return std::regex_replace(kovtest::readFile(file), std::regex(R"(\s+)"), " ");
}

/// The shown English and German labels of the menus the GUI configuration deploys to the menu
/// bar and of their entries.
std::vector<std::pair<std::string, std::string>> menuBarLabels() {
    const std::string bin = QCoreApplication::applicationDirPath().toStdString();
    const std::string data = KOV_SHIPPED_FORMS_DIR;
    const std::string config = kovtest::readFile(bin + "/gui/app.xml");
    const std::regex deploy(R"re(<Form Type="UCString">gui/forms/([^<]+)</Form>\s*)re"
                            R"re(<Target Type="AsciiString">([^/<][^<]*)</Target>)re");
    const std::regex label(R"re(<Label Type="AsciiString">([^<]*)</Label>)re");
    std::vector<std::pair<std::string, std::string>> labels;
    for (std::sregex_iterator it(config.begin(), config.end(), deploy), end; it != end; ++it) {
        const std::string form = kovtest::readFile(data + "/gui/forms/" + (*it)[1].str());
        for (std::sregex_iterator l(form.begin(), form.end(), label); l != end; ++l) {
            const std::string raw = std::regex_replace((*l)[1].str(), std::regex("&amp;"), "&");
            std::string shownDe;
            if (raw.rfind("$KNTR$", 0) == 0) {
                shownDe = shownLabel(raw.substr(6));
            } else {
                const std::string key = raw.rfind("$KTR$", 0) == 0 ? raw.substr(5) : raw;
                const std::string text = germanText(data, key);
                EXPECT_FALSE(text.empty()) << key;
                shownDe = shownLabel(text);
            }
            labels.emplace_back(shownLabel(raw.rfind("$KNTR$", 0) == 0 ? raw.substr(6) : raw),
                                shownDe);
        }
    }
    return labels;
}

TEST_F(ShippedFormsTest, TheHelpNamesEveryEntryOfTheMenuBar) {
    // Every entry of the menus the GUI configuration deploys to the menu bar, in bold in the
    // page on the window, in English and in German ("..." may be left out).
    const std::string data = KOV_SHIPPED_FORMS_DIR;
    const std::string english = flowingText(data + "/help/gui.html");
    const std::string german = flowingText(data + "/help/de/gui.html");
    std::size_t entries = 0;
    for (const auto& [shownEn, shownDe] : menuBarLabels()) {
        const auto named = [](const std::string& page, std::string name) {
            if (name.size() > 3 && name.compare(name.size() - 3, 3, "...") == 0)
                name.resize(name.size() - 3);
            return page.find("<b>" + name) != std::string::npos;
        };
        ++entries;
        EXPECT_TRUE(named(english, shownEn)) << "help/gui.html does not name " << shownEn;
        EXPECT_TRUE(named(german, shownDe)) << "help/de/gui.html does not name " << shownDe;
    }
    EXPECT_GE(entries, 30u);
    // The entries a component makes (without the script's name) and those of the shipped
    // scripts (their "MenuName" lines) are named too.
    std::vector<std::pair<std::string, std::string>> made;
    for (const auto& [node, texts] : codeMadeLabels)
        for (const std::string& text : texts)
            if (text.find('%') == std::string::npos)
                made.emplace_back(shownLabel(text), shownLabel(germanText(data, text)));
    const std::regex menuName(R"re(// MenuName: ([^\n]+)\n// MenuName\[de\]: ([^\n]+))re");
    for (const auto& file : std::filesystem::directory_iterator(data + "/gui/scripts")) {
        const std::string script = kovtest::readFile(file.path().string());
        std::smatch m;
        ASSERT_TRUE(std::regex_search(script, m, menuName)) << file.path();
        made.emplace_back(m[1], m[2]);
    }
    EXPECT_GE(made.size(), 2u);
    for (const auto& [shownEn, shownDe] : made) {
        EXPECT_NE(english.find("<b>" + shownEn + "</b>"), std::string::npos)
            << "help/gui.html does not name " << shownEn;
        EXPECT_NE(german.find("<b>" + shownDe + "</b>"), std::string::npos)
            << "help/de/gui.html does not name " << shownDe;
    }
}

TEST_F(ShippedFormsTest, TheMenusAndDocksTheHelpNamesAreNamedAsTheGuiShowsThem) {
    // "menu <b>X</b>", "Menü <b>X</b>", "the <b>X</b> dock", "Dock <b>X</b>": X is a menu or
    // entry of the menu bar (the Window menu names the docks); a hex view's menu ("the Flash
    // hex view's menu <b>X</b>", "its menu <b>X</b>") is titled by its buffer: X is the name of
    // a buffer of the chip document.
    const std::string data = KOV_SHIPPED_FORMS_DIR;
    std::set<std::string> english;
    std::set<std::string> german;
    for (const auto& [shownEn, shownDe] : menuBarLabels()) {
        english.insert(shownEn);
        german.insert(shownDe);
    }
    std::set<std::string> buffers;
    const std::string script = kovtest::readFile(data + "/db/shared/DemoChip.ksl");
    const std::regex buffer(R"re(\ncVMMPhysModel (\w+)\()re");
    for (std::sregex_iterator it(script.begin(), script.end(), buffer), end; it != end; ++it)
        buffers.insert((*it)[1]);
    ASSERT_EQ(buffers.count("Flash"), 1u);
    const std::regex hexEn(R"re((?:view's|its) menu <b>([^<]+)</b>)re");
    const std::regex barEn(R"re([Mm]enu <b>([^<]+)</b>|<b>([^<]+)</b> dock)re");
    const std::regex hexDe(R"re(Menü <b>([^<]+)</b> der Hex-Ansicht|sein Menü <b>([^<]+)</b>)re");
    const std::regex barDe(R"re([Mm]enü <b>([^<]+)</b>|Dock <b>([^<]+)</b>)re");
    std::size_t names = 0;
    for (const char* page : {"gui.html", "programming.html"})
        for (const auto& [file, hex, bar, shown] :
             {std::tuple{data + "/help/" + page, &hexEn, &barEn, &english},
              std::tuple{data + "/help/de/" + page, &hexDe, &barDe, &german}}) {
            std::string text = flowingText(file);
            for (const auto& [pattern, known] : {std::pair{hex, &buffers}, std::pair{bar, shown}}) {
                for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end;
                     ++it) {
                    const std::string name = (*it)[1].matched ? (*it)[1] : (*it)[2];
                    ++names;
                    EXPECT_EQ(known->count(name), 1u) << file << " names " << name;
                }
                // A hex view's menu is not a menu of the menu bar.
                text = std::regex_replace(text, *hex, "");
            }
        }
    EXPECT_GE(names, 6u);
}

TEST_F(ShippedFormsTest, TheHelpGivesTheKeysOfTheChipDocumentsButtonsInBothLanguages) {
    // "<b>Program</b> (Alt+P)", "<b>Programmieren</b> drücken (Alt+P)": each button of the chip
    // document with the key its label underlines, in English and in German.
    const std::string data = KOV_SHIPPED_FORMS_DIR;
    const std::string english = flowingText(data + "/help/programming.html");
    const std::string german = flowingText(data + "/help/de/programming.html");
    std::size_t buttons = 0;
    for (const cKeyedEntry& entry : keyedEntries(data + "/db/shared/DemoChip.xui")) {
        std::string key = entry.label;
        if (key.rfind("$KTR$", 0) == 0)
            key.erase(0, 5);
        for (const auto& [page, label] :
             {std::pair{&english, key}, std::pair{&german, germanText(data, key)}}) {
            const std::string letter =
                QString::fromStdString(accessKeyOf(label)).toUpper().toStdString();
            const std::string said = "<b>" + shownLabel(label) + "</b>";
            const std::size_t at = page->find(said);
            const std::size_t keys = page->find("(Alt+" + letter + ")", at);
            EXPECT_TRUE(at != std::string::npos && keys != std::string::npos &&
                        keys - at - said.size() <= 20)
                << "the help does not give " << said << " (Alt+" << letter << ")";
        }
        ++buttons;
    }
    EXPECT_GE(buttons, 4u);
}

TEST_F(ShippedFormsTest, AFormOfAnUnknownTypeOrElementFails) {
    const kovtest::cTempDir dir;
    const std::string pane = dir.path("pane.xui");
    std::ofstream(pane) << R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Form>
  <FormInfo ContextType="FormInfo">
    <Type Type="AsciiString">Pane</Type>
    <Name Type="AsciiString">pane</Name>
  </FormInfo>
</Form>
)";
    EXPECT_EQ(build(pane), "a form type the manager does not know");
    const std::string missing = dir.path("missing.xui");
    std::ofstream(missing) << R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Form>
  <FormInfo ContextType="FormInfo">
    <Type Type="AsciiString">Dialog</Type>
    <Name Type="AsciiString">missing</Name>
  </FormInfo>
  <ViewElement ContextType="ViewElement">
    <Element ContextType="NoSuchElement"/>
  </ViewElement>
</Form>
)";
    EXPECT_NE(build(missing).find("could not be found"), std::string::npos) << build(missing);
}

} // namespace
