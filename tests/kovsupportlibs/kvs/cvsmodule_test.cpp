// cVSModule: reading files with and without an embedded history, resolving dependencies
// relative to their file (recursively, with cycles and unsupported files refused), the
// prerequisite version, and the module record.
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "kvs/libkvs/cvsmodule.h"
#include "kvs/libkvs/cvsprojectdependencyhandler.h"
#include "kvstesthelpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kvstest::cTempDir;
using kvstest::message;
using kvstest::str;
using kvstest::ucs;

namespace {

/// Collects what is written to the system's debug output while it lives.
class cDebugCapture : public kpi::cAbstractOut {
public:
    cDebugCapture() { kpi::system().debugOut.link(this); }
    ~cDebugCapture() override { kpi::system().debugOut.link(nullptr); }
    void printChar(char c) override { text += c; }
    std::string text;
};

/// A project handler list that owns its handler.
class cHandlers {
public:
    explicit cHandlers(cVSAbstractDependencyHandler::Flags flags) {
        list.setGuardMode(kstd::tPtrVector<cVSAbstractDependencyHandler>::DeleteObject);
        list.append(new cVSProjectDependencyHandler(flags));
    }
    kstd::tPtrVector<cVSAbstractDependencyHandler> list;
};

std::vector<std::string> dependencyNames(const cVSModule& module) {
    std::vector<std::string> out;
    for (const cVSDependency& d : module.dependencies())
        out.push_back(str(d.module().name()));
    return out;
}

/// The message of what resolving the dependencies of the file at path throws.
std::string resolveError(const std::string& path, cVSAbstractDependencyHandler::Flags flags) {
    cVSModule module;
    module.fromSourceFile(ucs(path));
    cHandlers handlers(flags);
    const cDebugCapture quiet;
    try {
        module.resolveDependencies(ucs(path), handlers.list);
    } catch (const kstd::cRuntimeException& e) {
        return message(e);
    }
    return std::string();
}

} // namespace

TEST(cVSModuleTest, ReadsEmbeddedHistoriesReadOnly) {
    const cTempDir dir;
    const std::string history = "Module: Embedded\nHistory:\nF{20080212T101500} a\n";
    struct Case {
        const char* name;
        std::string text;
        bool readOnly;
        const char* module;
    };
    const Case cases[] = {
        {"prog.c", "int x;\n/*\n$KVS$\n" + history + "$$KVS$$\n*/\n", true, "Embedded"},
        {"plain.vsh", history, false, "Embedded"},
        // Without the end marker the whole file is read.
        {"open.c", "$KVS$\n" + history, false, "Embedded"},
        // The end marker alone holds the start marker, but not before itself.
        {"end.c", "$$KVS$$ " + history, false, "Embedded"},
        {"empty.vsh", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cVSModule module;
        module.setReadOnly(!c.readOnly);
        module.fromSourceFile(ucs(dir.write(c.name, c.text)));
        EXPECT_EQ(module.isReadOnly(), c.readOnly);
        EXPECT_EQ(str(module.name()), c.module);
        EXPECT_EQ(module.history().list().empty(), c.text.empty());
    }

    cVSModule kept;
    kept.name() = kucs::cString("kept");
    EXPECT_THROW(kept.fromSourceFile(ucs(dir.path() + "/missing.vsh")), kstd::cAbstractException);
    EXPECT_THROW(kept.fromSourceFile(ucs(dir.write("bad.vsh", "F a\n   F b\n"))),
                 kstd::cRuntimeException);
    EXPECT_EQ(str(kept.name()), "kept");
}

TEST(cVSModuleTest, ResolvesDependenciesRelativeToTheirFile) {
    const cTempDir dir;
    const std::string app = dir.write("proj/app/app.vsh", "Module: App\nDependencies:\n"
                                                          "  *  ../base/base.vsh\n"
                                                          "  *    lib.vsh\n");
    dir.write("proj/base/base.vsh", "Module: Base\nHistory:\nF a\n  F b\n  F c\n");
    dir.write("proj/app/lib.vsh", "Module: Lib\nDependencies:\n  *  sub/deep.vsh\n"
                                  "History:\nF a\nF b\nF c\n");
    dir.write("proj/app/sub/deep.vsh", "Module: Deep\nHistory:\nF a\nF b\n");

    cVSModule module;
    module.fromSourceFile(ucs(app));
    EXPECT_FALSE((*module.dependencies().begin()).isResolved());
    cHandlers handlers(cVSAbstractDependencyHandler::ResolveRecursive);
    cDebugCapture capture;
    module.resolveDependencies(ucs(app), handlers.list);
    EXPECT_EQ(dependencyNames(module), (std::vector<std::string>{"Base", "Lib"}));
    EXPECT_EQ(dependencyNames((*module.dependencies().last()).module()),
              std::vector<std::string>{"Deep"});
    EXPECT_NE(capture.text.find("Try to find a handler for dependency: " + dir.path() +
                                "/proj/base/base.vsh"),
              std::string::npos);
    EXPECT_NE(capture.text.find("cVSAbstractDependencyHandler - matching: " + dir.path() +
                                "/proj/app/sub/deep.vsh"),
              std::string::npos);

    // Base 1.2 at level 0, Lib 3 at level 1, Deep 2 as Lib's prerequisite at level 2.
    EXPECT_EQ(str(module.calcPrerequisiteVersion().toString()), "1.5.2");
    EXPECT_EQ(str(module.calcPrerequisiteVersion().toString()), "1.5.2");
    EXPECT_EQ(str((*module.dependencies().begin()).version().toString()), "1.2");
    EXPECT_EQ(str(cVSModule().calcPrerequisiteVersion().toPrerequisiteVersionString()), "0");
}

TEST(cVSModuleTest, RefusesUnsupportedAndCyclicDependencies) {
    const cTempDir dir;
    const std::string upper = dir.write("upper.vsh", "Dependencies:\n  *  other.VSH\n");
    dir.write("other.VSH", "F a\n");
    EXPECT_EQ(resolveError(upper, cVSAbstractDependencyHandler::ResolveRecursive),
              "Type of dependency (\"" + dir.path() + "/other.VSH\") is not supported yet!");

    const std::string a = dir.write("a.vsh", "Module: A\nDependencies:\n  *  b.vsh\n");
    dir.write("b.vsh", "Module: B\nDependencies:\n  *  a.vsh\n");
    EXPECT_EQ(resolveError(a, cVSAbstractDependencyHandler::ResolveRecursive),
              "Dependency on \"" + dir.path() + "/b.vsh\" forms a cycle!");
    const std::string self = dir.write("self.vsh", "Module: S\nDependencies:\n  *  ./self.vsh\n");
    EXPECT_EQ(resolveError(self, cVSAbstractDependencyHandler::ResolveRecursive),
              "Dependency on \"" + dir.path() + "/self.vsh\" forms a cycle!");

    // Without recursion the files are accepted but nothing is attached.
    cVSModule module;
    module.fromSourceFile(ucs(a));
    cHandlers handlers(cVSAbstractDependencyHandler::NoFlags);
    {
        const cDebugCapture quiet;
        module.resolveDependencies(ucs(a), handlers.list);
    }
    EXPECT_FALSE((*module.dependencies().begin()).isResolved());
    ksa::cSerializeBinary s;
    try {
        module.store(s);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(message(e), "Unable to store unresolved dependency!");
    }
}

TEST(cVSModuleTest, RecordRoundTrip) {
    cVSModule module;
    kvstest::readText("Module: Top\n  {\n    About top.\n  }\n"
                      "History:\nF{20080212T101500} [x] first\n  {\n    long\n  }\n",
                      module);
    module.authors().insert(module.authors().end(), cVSAuthor(ucs("A. \xc3\x84uthor")));
    module.authors().insert(module.authors().end(), cVSAuthor(kucs::cString("B")));
    kucs::cString line("second line");
    module.addDescriptionSwap(line);
    EXPECT_TRUE(line.empty());
    cVSModule dependency;
    kvstest::readText("Module: Dep\nHistory:\nF{20080101T000000} d\n", dependency);
    cVSDependency& entry = module.dependencies().insert(module.dependencies().end(),
                                                        cVSDependency(kucs::cString("dep.vsh"), 1));
    entry.swapModule(dependency);

    ksa::cSerializeBinary s;
    module.store(s);
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes;
    s.swapData(bytes);
    ksa::cDeserializeBinary d(kstd::tConstArrayRef<char>(bytes, 0));
    cVSModule read;
    read.load(d);

    EXPECT_EQ(kvstest::written(read), kvstest::written(module));
    std::vector<std::string> authors;
    for (const cVSAuthor& author : read.authors())
        authors.push_back(str(author.name()));
    EXPECT_EQ(authors, (std::vector<std::string>{"A. \xc3\x84uthor", "B"}));
    const cVSDependency& dep = *read.dependencies().begin();
    EXPECT_EQ(dep.level(), 1u);
    EXPECT_EQ(str(dep.module().name()), "Dep");
    EXPECT_EQ(str((*dep.module().history().list().begin()).tsID()), "20080101T000000");
    EXPECT_EQ(str(read.calcPrerequisiteVersion().toString()), "0.1");
}

TEST(cVSModuleTest, LoadRefusesUnresolvedDependencies) {
    ksa::cSerializeBinary s;
    s.newLabel(kstd::cAsciiString("Meta"));
    {
        ksa::cContext meta(s.newContext(nullptr));
        s.newLabel(kstd::cAsciiString("Name")).store(kucs::cString("Top"));
        s.newLabel(kstd::cAsciiString("Desc"));
        ksa::cContext desc(s.newContext(nullptr));
        desc.release();
        meta.release();
    }
    s.newLabel(kstd::cAsciiString("History"));
    {
        ksa::cContext history(s.newContext(nullptr));
        cVSHistory().store(s, cVSHistory::cStoreTags);
        history.release();
    }
    s.newLabel(kstd::cAsciiString("Authors"));
    {
        ksa::cContext outer(s.newContext(nullptr));
        ksa::cContext inner(s.newContext(nullptr));
        inner.release();
        outer.release();
    }
    s.newLabel(kstd::cAsciiString("Dependencies"));
    {
        ksa::cContext outer(s.newContext(nullptr));
        ksa::cContext inner(s.newContext(nullptr));
        s.newLabel(kstd::cAsciiString("FileName")).store(kucs::cString("x.vsh"));
        s.newLabel(kstd::cAsciiString("Level")).store(0u);
        s.newLabel(kstd::cAsciiString("Module"));
        ksa::cContext module(s.newContext(nullptr));
        cVSModule().store(s);
        module.release();
        inner.release();
        outer.release();
    }
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes;
    s.swapData(bytes);
    ksa::cDeserializeBinary d(kstd::tConstArrayRef<char>(bytes, 0));
    cVSModule read;
    try {
        read.load(d);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(message(e), "Unable to load unresolved dependency!");
    }
    EXPECT_TRUE(read.name().empty());
}
