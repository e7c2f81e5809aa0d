// cCmdLine: program names, the parsing rules for long and short options, words, "-" and
// "--", the default parameter, validation messages, safe lookups of unknown names, and
// copies that never refer into their source.
#include "kcl/libkcl/ccmdline.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string str(const kucs::cString& s) { return s.ascii('?').c_str(); }

std::vector<std::string> values(const cCmdLine::cParameter& p) {
    std::vector<std::string> out;
    for (unsigned int i = 0; i < p.values().size(); ++i)
        out.push_back(str(p.values()[i]));
    return out;
}

/// The program name followed by the arguments; kept alive for the command line.
struct cArgs {
    explicit cArgs(std::vector<const char*> arguments) : argv(std::move(arguments)) {
        argv.insert(argv.begin(), "/usr/bin/prog");
    }
    [[nodiscard]] int argc() const { return static_cast<int>(argv.size()); }
    std::vector<const char*> argv;
};

/// Collects what is written to the system's debug output while it lives.
class cDebugCapture : public kpi::cAbstractOut {
public:
    cDebugCapture() { kpi::system().debugOut.link(this); }
    ~cDebugCapture() override { kpi::system().debugOut.link(nullptr); }
    void printChar(char c) override { text += c; }
    [[nodiscard]] unsigned int count(const std::string& what) const {
        unsigned int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1))
            ++n;
        return n;
    }
    std::string text;
};

std::string validateError(const cCmdLine& cmd) {
    try {
        cmd.validate();
    } catch (const kstd::cRuntimeException& e) {
        kucs::cString out;
        e.liMessage()->untranslated(out);
        return str(out);
    }
    return std::string();
}

} // namespace

TEST(cCmdLineTest, ProgramNames) {
    const char* absolute[] = {"/usr/local/bin/prog"};
    const cCmdLine a(1, absolute);
    EXPECT_EQ(str(a.appPath()), "/usr/local/bin/");
    EXPECT_EQ(str(a.appName()), "prog");
    EXPECT_EQ(str(a.fullAppName()), "/usr/local/bin/prog");

    // A relative program name takes its folder from the running executable, never from
    // the environment.
    ::setenv("_", "/opt/tools/prog", 1);
    const std::string exeFolder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    const char* relative[] = {"prog"};
    const cCmdLine r(1, relative);
    EXPECT_EQ(str(r.appPath()), exeFolder);
    EXPECT_EQ(str(r.fullAppName()), exeFolder + "prog");

    const cCmdLine none(0, nullptr);
    EXPECT_TRUE(none.appName().empty());
    EXPECT_TRUE(none.fullAppName().empty());
}

TEST(cCmdLineTest, LongOptionsTakeInlineAndFollowingValues) {
    struct Case {
        std::vector<const char*> arguments;
        std::vector<std::string> values;
        unsigned int position;
    };
    const Case cases[] = {
        {{"--file=a", "b"}, {"a", "b"}, 1},
        {{"--file=", "x"}, {"x"}, 1},
        {{"--file="}, {}, 1},
        {{"w", "--file=a=b"}, {"a=b"}, 2},
        {{"--file", "a", "", "b"}, {"a", "b"}, 1}, // the empty argument is ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.size());
        cArgs args(c.arguments);
        cCmdLine cmd(args.argc(), args.argv.data());
        cmd.add("file").setMinCount(1).setMaxCount(2);
        cmd.parse(0);
        EXPECT_EQ(values(cmd["file"]), c.values);
        EXPECT_EQ(cmd["file"].position(), c.position);
    }
}

TEST(cCmdLineTest, RepeatedOptionIsNotedAndKeepsTheLaterIndex) {
    cArgs args({"--verbose", "--verbose"});
    cCmdLine cmd(args.argc(), args.argv.data());
    cmd.add("verbose").setClosed(true);
    cDebugCapture capture;
    cmd.parse(0);
    EXPECT_EQ(capture.count("Parameter already specified (1)..."), 1u);
    EXPECT_EQ(cmd["verbose"].position(), 2u);
}

TEST(cCmdLineTest, ShortOptions) {
    {
        SCOPED_TRACE("-l5 takes the rest as a value");
        cArgs args({"-l5", "more"});
        cCmdLine cmd(args.argc(), args.argv.data());
        cmd.add("level").setShortChar('l');
        cDebugCapture capture;
        cmd.parse(0);
        EXPECT_EQ(values(cmd["level"]), (std::vector<std::string>{"5", "more"}));
        EXPECT_EQ(capture.count("Omitting rest"), 1u);
        EXPECT_EQ(capture.count("already specified"), 0u);
        EXPECT_EQ(cmd["l"].position(), 1u);
    }
    {
        SCOPED_TRACE("-xl without a short x");
        cArgs args({"-xl", "v"});
        cCmdLine cmd(args.argc(), args.argv.data());
        cmd.add("level").setShortChar('l');
        cmd.parse(0);
        EXPECT_EQ(cmd["level"].position(), 1u);
        EXPECT_TRUE(cmd["x"].isGiven());
        EXPECT_TRUE(cmd["x"].longName().empty()); // made by parse, only its key is a name
        EXPECT_TRUE(cmd["l"].isGiven());
        EXPECT_EQ(values(cmd["level"]), std::vector<std::string>{"v"});
        EXPECT_EQ(cmd.parameters().size(), 3u);
    }
    {
        SCOPED_TRACE("a closed short option hands over to the default parameter");
        cArgs args({"-q", "in.txt"});
        cCmdLine cmd(args.argc(), args.argv.data());
        cmd.add("quiet").setShortChar('q').setClosed(true);
        cmd.setDefaultParameter(cmd.add("files"));
        cmd.parse(0);
        EXPECT_EQ(cmd["quiet"].position(), 1u);
        EXPECT_TRUE(cmd["quiet"].values().empty());
        EXPECT_EQ(values(cmd["files"]), std::vector<std::string>{"in.txt"});
        EXPECT_EQ(cmd["files"].position(), 1u);
        EXPECT_EQ(&cmd.dflt(), &cmd["files"]);
    }
}

TEST(cCmdLineTest, WordsDashesAndTheDefaultParameter) {
    {
        SCOPED_TRACE("words without default parameter");
        cArgs args({"a", "b"});
        cCmdLine cmd(args.argc(), args.argv.data());
        cmd.parse(cCmdLine::cParseToDefault); // bit 0 without a default parameter: built-in
        EXPECT_EQ(values(cmd.dflt()), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(cmd.dflt().position(), 1u);
        EXPECT_EQ(cmd.parameters().size(), 0u);

        cCmdLine plain(args.argc(), args.argv.data());
        plain.parse(0);
        EXPECT_EQ(plain["a"].position(), 1u);
        EXPECT_EQ(values(plain["a"]), std::vector<std::string>{"b"});
    }
    struct Case {
        const char* word;
        bool flag;
        bool full; // the parameter already has its one value
        bool isValue;
    };
    const Case cases[] = {
        {"-", false, false, false},  {"-", true, false, true},  {"-", true, true, false},
        {"--", false, false, false}, {"--", true, false, true}, {"--", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + (c.flag ? " flag" : "") + (c.full ? " full" : ""));
        cArgs args({"--out", c.full ? "x" : "", c.word, "y"});
        cCmdLine cmd(args.argc(), args.argv.data());
        cmd.add("out").setMaxCount(1).setAcceptsDash(c.flag).setAcceptsDoubleDash(c.flag);
        cmd.parse(0);
        std::vector<std::string> expected;
        if (c.full)
            expected.push_back("x");
        if (c.isValue)
            expected.push_back(c.word);
        if (c.isValue)
            expected.push_back("y"); // words keep going to the current parameter
        EXPECT_EQ(values(cmd["out"]), expected);
        EXPECT_EQ(cmd[c.word].isGiven(), !c.isValue);
        if (!c.isValue) {
            EXPECT_EQ(values(cmd[c.word]), std::vector<std::string>{"y"});
        }
    }
}

TEST(cCmdLineTest, ParseModeTakesDefaultFromFlag) {
    cArgs args({"in.txt"});
    cCmdLine before(args.argc(), args.argv.data());
    before.parse(cCmdLine::cParseDefaultIfSet);
    EXPECT_TRUE(before["in.txt"].isGiven()); // like parse(0)

    cCmdLine after(args.argc(), args.argv.data());
    cCmdLine::cParameter files;
    after.setDefaultParameter(files);
    after.parse(cCmdLine::cParseDefaultIfSet);
    EXPECT_EQ(values(files), std::vector<std::string>{"in.txt"}); // like parse(1)
    EXPECT_FALSE(after["in.txt"].isGiven());
}

TEST(cCmdLineTest, ValidateReportsTheFirstFault) {
    struct Case {
        std::vector<const char*> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--need", "--pair", "a", "b", "--one", "p"}, ""},
        {{"--one", "p"}, "Parameter \"--need\" is not specified but it is required!"},
        {{"--need", "--pair", "a", "--one", "p"},
         "Too few arguments for parameter \"--pair\"! 2 arguments (\"second / The second\") "
         "required!"},
        {{"--need", "--one"},
         "Too few arguments for parameter \"--one\"! The argument \"path\" is required!"},
        {{"--need", "--one", "p", "--opt", "1", "2"},
         "Too many arguments for parameter \"--opt\"! 1 arguments allowed but 2 given!"},
        {{"--need", "--one", "p", "q", "r"}, ""}, // minimum 1, maximum 1: no upper limit
        {{"--need", "--three"},
         "Too few arguments for parameter \"--three\"! 3 arguments (\"first, unspecified, "
         "unspecified\") required!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        cArgs args(c.arguments);
        cCmdLine cmd(args.argc(), args.argv.data());
        cmd.add("need").setRequired(true);
        cmd.add("pair")
            .setMinCount(2)
            .setMaxCount(2)
            .addArgument("first", "")
            .addArgument("$KTR$second", "$KTR$The second");
        cmd.add("one").setMinCount(1).setMaxCount(1).addArgument("path", "");
        cmd.add("opt").setMaxCount(1);
        cmd.add("three").setMinCount(3).setMaxCount(3).addArgument("first", "");
        cmd.parse(0);
        EXPECT_EQ(validateError(cmd), c.message);
    }
}

TEST(cCmdLineTest, UnknownNamesNeverShareAWritableParameter) {
    cArgs args({});
    cCmdLine cmd(args.argc(), args.argv.data());
    cmd.add("known").setMinCount(4);
    const cCmdLine& view = cmd;

    EXPECT_EQ(&cmd["known"], &view["known"]);
    EXPECT_EQ(cmd["known"].minCount(), 4u);

    cCmdLine::cParameter& first = cmd["unknown"];
    first.setMinCount(7).setRequired(true);
    cCmdLine::cParameter& second = cmd["unknown"];
    EXPECT_NE(&first, &second);
    EXPECT_EQ(second.minCount(), 0u);
    EXPECT_EQ(view["unknown"].minCount(), 0u);
    EXPECT_EQ(view[kucs::cString("other")].minCount(), 0u);
    EXPECT_EQ(first.minCount(), 7u); // a later lookup does not change an earlier result
    EXPECT_EQ(cmd.parameters().size(), 1u);
    EXPECT_EQ(validateError(cmd), ""); // and nothing of it reaches the table
}

TEST(cCmdLineTest, CopyNeverRefersIntoItsSource) {
    cArgs args({"a", "b"});
    cCmdLine builtIn(args.argc(), args.argv.data());
    const cCmdLine builtInCopy(builtIn);
    EXPECT_NE(&builtInCopy.dflt(), &builtIn.dflt());

    cCmdLine source(args.argc(), args.argv.data());
    source.add("files").setMaxCount(5);
    source.setDefaultParameter(source.add("files"));
    cCmdLine copy(source);
    EXPECT_EQ(&copy.dflt(), &copy["files"]);
    EXPECT_NE(&copy.dflt(), &source.dflt());
    copy.parse(cCmdLine::cParseDefaultIfSet);
    EXPECT_EQ(values(copy["files"]), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(source["files"].values().empty());
    EXPECT_EQ(copy["files"].maxCount(), 5u);

    cCmdLine::cParameter& detached = source["nowhere"];
    source.setDefaultParameter(detached);
    const cCmdLine detachedCopy(source);
    EXPECT_NE(&detachedCopy.dflt(), &detached);

    cCmdLine::cParameter own;
    source.setDefaultParameter(own);
    const cCmdLine ownCopy(source);
    EXPECT_EQ(&ownCopy.dflt(), &own); // the program's parameter is shared as it was
}
