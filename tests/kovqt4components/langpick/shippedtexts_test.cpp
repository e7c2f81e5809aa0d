// The shipped forms read by a user: every dialog has a title in words, and every text of a
// form has an entry in the German locale file, so that a form added later without one fails.
#include "../../support/testpaths.h"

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

/// The keys of a locale file ("key" = "text" lines).
std::set<std::string> localeKeys(const fs::path& file) {
    std::set<std::string> keys;
    std::istringstream lines(wholeFile(file));
    const std::regex entry(R"re(^"((?:[^"\\]|\\.)*)"\s*=)re");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, entry))
            keys.insert(m[1]);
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

} // namespace
