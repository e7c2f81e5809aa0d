// The shipped forms read by a user: every dialog has a title in words, and every text of a
// form has an entry in the German locale file, so that a form added later without one fails.
#include "../../support/testpaths.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string wholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string unescapedXml(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + std::string(to).size()))
            text.replace(at, std::string(from).size(), to);
    return text;
}

/// The shipped form files: the components' forms, the GUI configuration's, the chip
/// database's and those the libraries install.
std::vector<fs::path> shippedForms() {
    const fs::path root = std::string(KOV_TEST_PATH("KOV_SOURCE_DIR"));
    std::vector<fs::path> out;
    for (const char* folder : {"data/forms", "data/gui/forms", "data/db/shared", "src"})
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".xui" || ext == ".dlg"))
                out.push_back(e.path());
        }
    return out;
}

/// The keys of a locale file ("key" = "text" lines) and of the files it includes
/// (include "name" lines, beside it).
std::set<std::string> localeKeys(const fs::path& file) {
    std::set<std::string> keys;
    std::istringstream lines(wholeFile(file));
    const std::regex entry(R"re(^"((?:[^"\\]|\\.)*)"\s*=)re");
    const std::regex include(R"re(^include\s+"([^"]+)")re");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, entry))
            keys.insert(m[1]);
        else if (std::regex_search(line, m, include))
            keys.merge(localeKeys(file.parent_path() / std::string(m[1])));
    }
    return keys;
}

std::string firstMatch(const std::string& text, const std::regex& pattern) {
    std::smatch m;
    return std::regex_search(text, m, pattern) ? std::string(m[1]) : std::string();
}

std::string withoutMarker(const std::string& text) {
    return text.rfind("$KTR$", 0) == 0 ? text.substr(5) : text;
}

/// A string literal of a source file: its text as written (escapes kept, adjacent literals
/// joined) and up to 200 characters of the code in front of it.
struct cLiteral {
    std::string text;
    std::string before;
};

/// The string literals of C++ or script source, found by a small scanner that skips
/// comments, character literals and raw strings (which hold no text a user reads).
std::vector<cLiteral> stringLiterals(const std::string& code) {
    std::vector<cLiteral> out;
    bool joinable = false;
    for (std::size_t i = 0; i < code.size();) {
        const char c = code[i];
        const char next = i + 1 < code.size() ? code[i + 1] : '\0';
        if (c == '/' && next == '/') {
            i = code.find('\n', i);
            i = i == std::string::npos ? code.size() : i;
        } else if (c == '/' && next == '*') {
            i = code.find("*/", i + 2);
            i = i == std::string::npos ? code.size() : i + 2;
        } else if (c == 'R' && next == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(code[i - 1])) ||
                                code[i - 1] == '_'))) {
            const std::size_t open = code.find('(', i);
            const std::string close = ")" + code.substr(i + 2, open - i - 2) + "\"";
            i = code.find(close, open);
            i = i == std::string::npos ? code.size() : i + close.size();
            joinable = false;
        } else if (c == '\'') {
            for (++i; i < code.size() && code[i] != '\''; ++i)
                i += code[i] == '\\' ? 1 : 0;
            ++i;
            joinable = false;
        } else if (c == '"') {
            std::string text;
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                if (code[i] == '\\')
                    text += code[i++];
                text += code[i];
            }
            ++i;
            if (joinable) {
                out.back().text += text;
            } else {
                const std::size_t start = i - text.size() - 2;
                const std::size_t from = start > 200 ? start - 200 : 0;
                out.push_back({text, code.substr(from, start - from)});
            }
            joinable = true;
        } else {
            joinable = joinable && std::isspace(static_cast<unsigned char>(c));
            ++i;
        }
    }
    return out;
}

/// The keys a user's texts are looked up by in source: "$KTR$" message keys, script KTR(...)
/// keys and the texts of tr(...) and its helpers (trSetup(...): "tr" and a capital),
/// QCoreApplication::translate(context, ...) and the QT_TR markers. Escapes stay as written, as
/// in the locale file.
std::vector<std::string> translatedTexts(const std::string& code) {
    static const std::regex call(
        R"re((?:^|[^A-Za-z0-9_])(?:(?:tr(?:[A-Z][A-Za-z0-9_]*)?|KTR|QT_TR_NOOP)\s*\(|(?:translate|QT_TRANSLATE_NOOP)\s*\(\s*"[^"]*"\s*,|translate\s*\(\s*(?:kstd::)?cAsciiString\s*\()\s*$)re");
    std::vector<std::string> keys;
    for (const cLiteral& literal : stringLiterals(code)) {
        if (literal.text.rfind("$KTR$", 0) == 0)
            keys.push_back(literal.text.substr(5));
        else if ((literal.before.find("tr") != std::string::npos ||
                  literal.before.find("TR") != std::string::npos) &&
                 std::regex_search(literal.before, call))
            keys.push_back(literal.text);
    }
    return keys;
}

/// Whether text holds a word outside its placeholders ("%name%"): a text of placeholders and
/// signs alone reads the same in every language.
bool hasWords(const std::string& text) {
    static const std::regex placeholder("%[A-Za-z0-9_]*%?");
    static const std::regex word("[A-Za-z]{2,}");
    return std::regex_search(std::regex_replace(text, placeholder, ""), word);
}

/// The texts that Qt calls showing a label (a title, header, tool tip, menu, button or label
/// widget) are given as a bare literal, outside every translation: their shown words.
std::vector<std::string> untranslatedLabels(const std::string& code) {
    static const std::regex call(
        R"re((?:setWindowTitle|setHeaderLabels|setTitle|setToolTip|setStatusTip|setPlaceholderText|setTabText|setWhatsThis|addMenu|new\s+Q(?:Label|PushButton|GroupBox|DockWidget|CheckBox|RadioButton|Action|Menu))\s*\(\s*\{?(?:[^(),;]*,\s*)?(?:QStringLiteral|QString::fromLatin1|QString::fromUtf8|QLatin1String|QString)\s*\(\s*$)re");
    std::vector<std::string> texts;
    for (const cLiteral& literal : stringLiterals(code))
        if (literal.before.find('Q') != std::string::npos && hasWords(literal.text) &&
            std::regex_search(literal.before, call))
            texts.push_back(literal.text);
    return texts;
}

/// The texts a user reads that the code makes outside every translation: literals in the
/// Qt file dialogs' calls, bare header texts of tree views, words inside HTML markup (a
/// heading, a link) and, in scripts, progress texts not made with KTR(...); in the GUI's tools
/// scripts (toolsScript) also their lines for the log (print(...)).
std::vector<std::string> untranslatedTexts(const std::string& code, bool script,
                                           bool toolsScript = false) {
    static const std::regex fileDialog(
        R"re(QFileDialog::get(?:Open|Save)FileNames?\s*\([^;]*(?:QStringLiteral|QString::fromLatin1|QString::fromUtf8|QLatin1String|QString)\s*\(\s*$)re");
    static const std::regex treeItem(R"re(cTreeView::cItem\s*\(\s*$)re");
    static const std::regex html(R"re(<(a|h[1-6]|b|li)(?: [^>]*)?>\s*([A-Za-z][^<>]*)</\1>)re");
    // Markup given to Qt or a translation's key as it stands.
    static const std::regex wrapped(
        R"re((?:QStringLiteral|QString::fromLatin1|QString::fromUtf8|QLatin1String|cAsciiString)\s*\(\s*$)re");
    static const std::regex extension(R"re(^\.[A-Za-z0-9]+$)re");
    static const std::regex progress(R"re(setProgressMsg\s*\([^;]*$)re");
    static const std::regex print(R"re(\bprint\s*\([^;]*$)re");
    static const std::regex ktr(R"re(KTR\s*\(\s*$)re");
    std::vector<std::string> texts;
    for (const cLiteral& literal : stringLiterals(code)) {
        if (!hasWords(literal.text) || std::regex_match(literal.text, extension))
            continue;
        if (script) {
            if ((std::regex_search(literal.before, progress) ||
                 (toolsScript && std::regex_search(literal.before, print))) &&
                !std::regex_search(literal.before, ktr))
                texts.push_back(literal.text);
            continue;
        }
        std::smatch m;
        if (std::regex_search(literal.before, fileDialog) ||
            std::regex_search(literal.before, treeItem))
            texts.push_back(literal.text);
        else if (std::regex_search(literal.before, wrapped) &&
                 std::regex_search(literal.text, m, html) && hasWords(m[2]))
            texts.push_back(m[2]);
    }
    return texts;
}

/// The comments of the remote-control help's script pages ('<span class="slc">// ...'), as
/// their message keys read them: quotes escaped, the document's placeholder "%document%".
std::vector<std::string> scriptPageComments(const std::string& code) {
    static const std::regex comment(R"re(class=\\"slc\\">// ((?:(?!</span>|// __)[^"\\])+))re");
    std::vector<std::string> texts;
    for (const cLiteral& literal : stringLiterals(code))
        for (std::sregex_iterator it(literal.text.begin(), literal.text.end(), comment), end;
             it != end; ++it) {
            std::string text = std::regex_replace((*it)[1].str(), std::regex("&quot;"), "\\\"");
            text = std::regex_replace(text, std::regex("__currentDocument__"), "%document%");
            texts.push_back(text);
        }
    return texts;
}

/// The entries of file-dialog filters that the code writes out ("All files (*.*)"): their
/// titles, which the dialogs translate.
std::vector<std::string> filterTitles(const std::string& code) {
    static const std::regex filter(R"re(^([A-Z][A-Za-z -]*[a-z]) \(\*[^)]*\)$)re");
    static const std::regex formatRow(R"re(\{\s*\d+,\s*"[^"]*",\s*"[^"]*",\s*"([^"]+)",)re");
    // A filter translated as a whole needs no title of its own.
    static const std::regex translated(R"re((?:^|[^A-Za-z0-9_])tr(?:[A-Z][A-Za-z0-9_]*)?\s*\(\s*$)re");
    std::vector<std::string> titles;
    for (const cLiteral& literal : stringLiterals(code)) {
        std::smatch m;
        if (std::regex_match(literal.text, m, filter) &&
            !std::regex_search(literal.before, translated))
            titles.push_back(m[1]);
    }
    for (std::sregex_iterator it(code.begin(), code.end(), formatRow), end; it != end; ++it)
        titles.push_back((*it)[1]);
    return titles;
}

/// The texts of view property sets that the form designer's property table shows: each
/// property's topic and help text ("1, "Name", "Topic", types, "help" "more help"") and the
/// texts of predefined values ("predefinedValues().append({0, "text"})"), escapes as written.
std::vector<std::string> propertyTexts(const std::string& code) {
    static const std::regex property(
        R"re(\(\s*(?:0x[0-9a-fA-F]+|\d+)\s*,\s*"[A-Za-z0-9]+"\s*,\s*"([A-Za-z ]+)"\s*,\s*[^,;]*,\s*((?:"(?:[^"\\]|\\.)*"\s*)+))re");
    static const std::regex value(
        R"re(predefinedValues\(\)\.append\(\s*\{\s*[^,;]+,\s*"((?:[^"\\]|\\.)*)")re");
    static const std::regex between(R"re("\s*")re");
    std::vector<std::string> texts;
    for (std::sregex_iterator it(code.begin(), code.end(), property), end; it != end; ++it) {
        texts.push_back((*it)[1]);
        const std::string help = std::regex_replace((*it)[2].str(), between, "");
        const std::size_t open = help.find('"');
        texts.push_back(help.substr(open + 1, help.rfind('"') - open - 1));
    }
    for (std::sregex_iterator it(code.begin(), code.end(), value), end; it != end; ++it)
        texts.push_back((*it)[1]);
    return texts;
}

/// The files of root's folders whose extension is one of extensions.
std::vector<fs::path> sourceFiles(const fs::path& root, std::initializer_list<const char*> folders,
                                  std::initializer_list<const char*> extensions) {
    std::vector<fs::path> out;
    for (const char* folder : folders)
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / folder))
            for (const char* extension : extensions)
                if (e.is_regular_file() && e.path().extension() == extension)
                    out.push_back(e.path());
    return out;
}

TEST(cShippedTextsTest, EveryDialogHasATitleInWordsNotItsFormName) {
    const std::regex type(R"(<Type Type="AsciiString">([^<]*)</Type>)");
    const std::regex name(R"(<Name Type="[A-Za-z]+">([^<]*)</Name>)");
    const std::vector<fs::path> forms = shippedForms();
    ASSERT_FALSE(forms.empty());
    for (const fs::path& form : forms) {
        const std::string text = wholeFile(form);
        if (firstMatch(text, type) != "Dialog")
            continue;
        const std::string title = withoutMarker(unescapedXml(firstMatch(text, name)));
        EXPECT_FALSE(title.empty()) << form;
        EXPECT_NE(title, form.stem().string()) << form;
        // Words start in upper case; form names such as "frmScan" do not.
        EXPECT_FALSE(!title.empty() && title[0] >= 'a' && title[0] <= 'z') << form << ": " << title;
    }
}

TEST(cShippedTextsTest, EveryTextOfTheShippedFormsHasAGermanEntry) {
    const std::set<std::string> german =
        localeKeys(fs::path(std::string(KOV_TEST_PATH("KOV_SOURCE_DIR"))) / "data/gui/lang/de.lng");
    const std::regex type(R"(<Type Type="AsciiString">([^<]*)</Type>)");
    const std::regex name(R"(<Name Type="[A-Za-z]+">([^<]*)</Name>)");
    const std::regex label(R"(<Label Type="[A-Za-z]+">([^<]*)</Label>)");
    for (const fs::path& form : shippedForms()) {
        const std::string text = wholeFile(form);
        std::vector<std::string> shown;
        // A dialog's name is its window title; a menu form's name is not shown.
        if (firstMatch(text, type) == "Dialog")
            shown.push_back(firstMatch(text, name));
        for (std::sregex_iterator it(text.begin(), text.end(), label), end; it != end; ++it)
            shown.push_back((*it)[1]);
        for (const std::string& raw : shown) {
            if (raw.empty() || raw.rfind("$KNTR$", 0) == 0)
                continue;
            const std::string key = withoutMarker(unescapedXml(raw));
            EXPECT_EQ(german.count(key), 1u) << form << ": no German text for \"" << key << "\"";
        }
    }
}

TEST(cShippedTextsTest, EveryWindowTitleTheComponentsSetHasAGermanEntry) {
    // Docks and windows whose title the code sets: setTitle(kucs::cLIMessage() << "$KTR$...").
    const fs::path root = std::string(KOV_TEST_PATH("KOV_SOURCE_DIR"));
    const std::set<std::string> german = localeKeys(root / "data/gui/lang/de.lng");
    const std::regex title(R"re(setTitle\(kucs::cLIMessage\(\) << "\$KTR\$((?:[^"\\]|\\.)*)")re");
    int seen = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / "src")) {
        if (!e.is_regular_file() || e.path().extension() != ".cpp")
            continue;
        const std::string text = wholeFile(e.path());
        for (std::sregex_iterator it(text.begin(), text.end(), title), end; it != end; ++it) {
            ++seen;
            EXPECT_EQ(german.count((*it)[1]), 1u)
                << e.path() << ": no German text for \"" << (*it)[1] << "\"";
        }
    }
    EXPECT_GT(seen, 0) << "no title found: the pattern no longer matches the code";
}

TEST(cShippedTextsTest, TheSourceFinderSeesTheTextsOfEveryKind) {
    const std::string code = R"code(
        throwBug("$KTR$A bug!"); // "$KTR$In a comment"
        /* tr("Commented out") */
        message << "$KTR$Joined " "over \"lines\"" << value;
        label->setText(tr("Label:")); box(trSetup("Setup"), str("no"), xtr("no"));
        QCoreApplication::translate("cContext", "Translated");
        const char c = '"'; x = "plain"; y = attr("not a call");
        message m = KTR("Script %name%");
        auto raw = R"re("$KTR$in a raw string")re";
    )code";
    const std::vector<std::string> expected = {"A bug!", "Joined over \\\"lines\\\"", "Label:",
                                               "Setup", "Translated", "Script %name%"};
    EXPECT_EQ(translatedTexts(code), expected);
    // Placeholders and signs alone need no translation.
    EXPECT_FALSE(hasWords("#01 %s%\\n"));
    EXPECT_FALSE(hasWords("\\\"%as%\\\""));
    EXPECT_TRUE(hasWords("Details (%d%):"));
}

// Texts set in C++ and in the shipped scripts: every message key, tr(...) text and script
// KTR(...) key has a German entry.
TEST(cShippedTextsTest, EveryTextOfTheSourcesHasAGermanEntry) {
    const fs::path root = std::string(KOV_TEST_PATH("KOV_SOURCE_DIR"));
    const std::set<std::string> german = localeKeys(root / "data/gui/lang/de.lng");
    std::size_t seen = 0;
    for (const fs::path& file : sourceFiles(root, {"src", "apps", "data"},
                                            {".cpp", ".h", ".ksl", ".qns"})) {
        for (const std::string& key : translatedTexts(wholeFile(file))) {
            ++seen;
            if (hasWords(key)) {
                EXPECT_EQ(german.count(key), 1u) << file << ": no German text for \"" << key << "\"";
            }
        }
    }
    EXPECT_GT(seen, 0u) << "no text found: the finder no longer matches the code";
}

// Every help page has a German page of the same name in help/de, marked German; the German
// locale opens the German contents.
TEST(cShippedTextsTest, EveryHelpPageHasAGermanPage) {
    const fs::path root = std::string(KOV_TEST_PATH("KOV_SOURCE_DIR"));
    const std::vector<fs::path> pages = sourceFiles(root, {"data/help"}, {".html"});
    std::size_t english = 0;
    for (const fs::path& page : pages) {
        if (page.parent_path().filename() == "de")
            continue;
        ++english;
        const fs::path german = page.parent_path() / "de" / page.filename();
        ASSERT_TRUE(fs::is_regular_file(german)) << "no German page for " << page;
        EXPECT_NE(wholeFile(german).find("<html lang=\"de\">"), std::string::npos) << german;
    }
    EXPECT_GE(english, 4u);
    EXPECT_EQ(localeKeys(root / "data/gui/lang/de.lng").count("help/index.html"), 1u);
}

// German says "Baustein" for a chip and keeps "Gerät" for the programmer: no German text or
// help page says "Chip". Unsaved changes are "ungespeichert", never "ungesichert".
TEST(cShippedTextsTest, GermanNamesAChipBausteinAndUnsavedUngespeichert) {
    const fs::path root = std::string(KOV_TEST_PATH("KOV_SOURCE_DIR"));
    const std::regex chip(R"re(\bChips?\b|[Uu]ngesichert)re");
    const std::regex entry(R"re(^"(?:[^"\\]|\\.)*"\s*=\s*"(.*)"\s*$)re");
    std::vector<fs::path> files = sourceFiles(root, {"data/help/de"}, {".html"});
    files.push_back(root / "data/gui/lang/de.lng");
    files.push_back(root / "data/gui/lang/de-messages.lng");
    for (const fs::path& file : files) {
        std::istringstream lines(wholeFile(file));
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            const std::string german = file.extension() == ".lng"
                                           ? (std::regex_match(line, m, entry) ? m[1].str() : "")
                                           : line;
            EXPECT_FALSE(std::regex_search(german, chip)) << file << ": " << line;
        }
    }
}

// A label a Qt call shows is a translated text: a bare literal there stays English in German.
TEST(cShippedTextsTest, NoLabelOfTheQtCodeIsABareLiteral) {
    const std::string sample = R"code(
        setWindowTitle(QStringLiteral("Details...")); box->setTitle(tr("Fine"));
        new QLabel(QStringLiteral("Stack:"), this); edit->setText(QStringLiteral("value"));
        menu.addMenu(QString::fromLatin1("Clipboard")); dock(QStringLiteral("name"));
    )code";
    EXPECT_EQ(untranslatedLabels(sample),
              (std::vector<std::string>{"Details...", "Stack:", "Clipboard"}));
    const fs::path root = std::string(KOV_TEST_PATH("KOV_SOURCE_DIR"));
    for (const fs::path& file : sourceFiles(root, {"src", "apps"}, {".cpp"}))
        for (const std::string& text : untranslatedLabels(wholeFile(file)))
            ADD_FAILURE() << file << ": \"" << text << "\" is shown untranslated";
}

TEST(cShippedTextsTest, TheFinderSeesTextsMadeOutsideTranslations) {
    const std::string qt = R"code(
        QFileDialog::getSaveFileName(this, QStringLiteral("Choose a Filename"),
                                     name + QStringLiteral(".ftr"),
                                     QStringLiteral("Translations (*.ftr)"));
        QFileDialog::getOpenFileName(this, tr("Fine"), QString(), tr("Forms (*)"));
        header.addItem(cTreeView::cItem("Device")); header.addItem(cTreeView::cItem("#"));
        text += qstr(locale.translate(kstd::cAsciiString("<h3>Reason</h3>")));
        return text + QStringLiteral("<br><a href=extended>more...</a>");
        const QString tag = QStringLiteral("<b>%1</b>");
        property(1, "Label", "View", "<b>The label</b><br>A help text of its own.");
    )code";
    EXPECT_EQ(untranslatedTexts(qt, false),
              (std::vector<std::string>{"Choose a Filename", "Translations (*.ftr)", "Device",
                                        "Reason", "more..."}));
    EXPECT_EQ(translatedTexts(qt), (std::vector<std::string>{"Fine", "Forms (*)",
                                                             "<h3>Reason</h3>"}));
    const std::string script = R"code(
        setProgressMsg(100, "The port must be a number from 1 to 65535.");
        setProgressMsg(100, "No demo device listens at " + getEDAddress() + ".");
        setProgressMsg(100, KTR("Demo device connected."));
        print("a debug line");
    )code";
    EXPECT_EQ(untranslatedTexts(script, true),
              (std::vector<std::string>{"The port must be a number from 1 to 65535.",
                                        "No demo device listens at "}));
    // A tools script's print goes to the log the user reads.
    const std::string tools = R"code(
        print("Hello from a tools script.");
        print(KTR("Hello, translated."));
    )code";
    EXPECT_EQ(untranslatedTexts(tools, true, true),
              (std::vector<std::string>{"Hello from a tools script."}));
    const std::string page = R"code(
        constexpr std::string_view cBody =
            "<span class=\"slc\">// The document __currentDocument__ offers none.</span>\n"
            "<span class=\"slc\">// its models are &quot;DocMgr.&quot; + key.</span>\n"
            "<span class=\"slc\">// The following actions are possible:// __actionList__</span>";
    )code";
    EXPECT_EQ(scriptPageComments(page),
              (std::vector<std::string>{"The document %document% offers none.",
                                        "its models are \\\"DocMgr.\\\" + key.",
                                        "The following actions are possible:"}));
    const std::string filters = R"code(
        std::string filter = "All files (*.*)"; x = "Hex (*.hex *.ihex)"; y = "(*.bin)";
        z = tr("Forms (*)");
        {2, "hex", "Intel", "Intel Hex", "ihex", true, makeFileFormat<cVMMHexIntel>},
    )code";
    EXPECT_EQ(filterTitles(filters),
              (std::vector<std::string>{"All files", "Hex", "Intel Hex"}));
}

// The form designer's property table shows the topics, help texts and predefined values of
// every view property set in the language of the moment: each has a German entry.
TEST(cShippedTextsTest, EveryTextOfTheDesignersPropertyTablesHasAGermanEntry) {
    const std::string sample = R"code(
        : mLabel(1, "Label", "View", nullptr,
                 "This is the label. Allowed are "
                 "string models.", kucs::cString()),
          mModel(0x403, "Model", "Model", type == Double ? "double" : "decimal", "The model.");
        mScaleWidth.predefinedValues().append({0, "Use pixmap's width (default)."});
        button(1, "Label"); setText(tr("View"));
    )code";
    EXPECT_EQ(propertyTexts(sample),
              (std::vector<std::string>{"View", "This is the label. Allowed are string models.",
                                        "Model", "The model.", "Use pixmap's width (default)."}));
    const fs::path root = std::string(KOV_TEST_PATH("KOV_SOURCE_DIR"));
    const std::set<std::string> german = localeKeys(root / "data/gui/lang/de.lng");
    std::size_t seen = 0;
    for (const fs::path& file : sourceFiles(root, {"src"}, {".cpp"}))
        for (const std::string& text : propertyTexts(wholeFile(file))) {
            ++seen;
            if (hasWords(text)) {
                EXPECT_EQ(german.count(text), 1u)
                    << file << ": no German text for \"" << text << "\"";
            }
        }
    EXPECT_GE(seen, 200u) << "the property sets are no longer found";
}

// Texts the code makes outside a translation call are shown as written: none may be left; the
// texts of the remote-control help's script pages and of the file dialogs' filters have
// German entries.
TEST(cShippedTextsTest, NoTextOfTheSourcesIsMadeOutsideTheTranslations) {
    const fs::path root = std::string(KOV_TEST_PATH("KOV_SOURCE_DIR"));
    const std::set<std::string> german = localeKeys(root / "data/gui/lang/de.lng");
    std::size_t comments = 0;
    std::size_t titles = 0;
    for (const fs::path& file : sourceFiles(root, {"src", "apps", "data"},
                                            {".cpp", ".h", ".ksl", ".qns"})) {
        const std::string code = wholeFile(file);
        const bool script = file.extension() == ".ksl" || file.extension() == ".qns";
        for (const std::string& text : untranslatedTexts(code, script, file.extension() == ".qns"))
            ADD_FAILURE() << file << ": \"" << text << "\" is shown untranslated";
        if (script)
            continue;
        for (const std::string& text : scriptPageComments(code)) {
            ++comments;
            EXPECT_EQ(german.count(text), 1u) << file << ": no German text for \"" << text << "\"";
        }
        for (const std::string& title : filterTitles(code)) {
            ++titles;
            EXPECT_EQ(german.count(title), 1u) << file << ": no German text for \"" << title << "\"";
        }
    }
    EXPECT_GE(comments, 5u) << "the remote help's pages are no longer found";
    EXPECT_GE(titles, 5u) << "the file dialogs' filters are no longer found";
}

} // namespace
