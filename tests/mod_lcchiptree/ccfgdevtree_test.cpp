// The file-structure tree and the index file: adding, marking, pruning, merging and walking
// paths; writing and reading the index, and refusing damaged index files.
#include "chipdbgenerator.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "mod_lcchiptree/ccfgdevtree.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

/// The untranslated message of what f throws.
template <class F> std::string failureOf(F&& f) {
    try {
        f();
    } catch (const kstd::cRuntimeException& e) {
        kucs::cString text;
        e.liMessage()->untranslated(text);
        return text.ascii('?').c_str();
    }
    return "";
}

struct cVisit {
    std::vector<std::string> paths;
    int stopAfter = -1;
};

bool record(std::string_view path, const cCfgDevTree::cFileStc&, void* user) {
    cVisit& visit = *static_cast<cVisit*>(user);
    visit.paths.emplace_back(path);
    return visit.stopAfter < 0 || int(visit.paths.size()) % visit.stopAfter != 0;
}

std::vector<std::string> leaves(cCfgDevTree& tree) {
    cVisit visit;
    tree.walk(&record, &visit, true);
    return visit.paths;
}

tSortLinks linksOf(int base) {
    tSortLinks links;
    for (std::size_t k = 0; k < links.size(); ++k)
        links[k] = {base + int(k), base - int(k)};
    return links;
}

kucs::cString ucs(const std::string& text) { return kucs::cString(text.c_str()); }

TEST(cCfgDevTreeTest, AddsPathsAndWalksTheLeavesInPreorder) {
    cCfgDevTree tree;
    tree.addFile("db/a/x.cfg", nullptr, 0);
    tree.addFile("db/b/y.cfg", nullptr, 0);
    tree.addFile("db\\a\\z.cfg", nullptr, 0);
    EXPECT_EQ(leaves(tree), (std::vector<std::string>{"db/a/x.cfg", "db/a/z.cfg", "db/b/y.cfg"}));
    const cCfgDevTree::cFileStc* root = tree.root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::string(root->name()), "db");
    EXPECT_EQ(root->flags(), cCfgDevTree::cDirectory);
    EXPECT_EQ(root->links(), nullptr);
    const cCfgDevTree::cFileStc* x = root->firstChild()->firstChild();
    EXPECT_EQ(std::string(x->name()), "x.cfg");
    EXPECT_EQ(x->flags(), 0u);
    ASSERT_NE(x->links(), nullptr);
    EXPECT_EQ(*x->links(), tSortLinks());
    EXPECT_EQ(cCfgDevTree::fullPath(*x), "db/a/x.cfg");
    EXPECT_EQ(tree.countLeaves().leaves, 3u);
}

TEST(cCfgDevTreeTest, RefusesPathsItCannotStore) {
    struct {
        const char* path;
        const char* message;
    } const cases[] = {
        {"c:/db/x.cfg", "Unable to add file name to device tree!"},
        {"/db/x.cfg", "Unable to add file name to device tree!"},
        {"db/a/x.cfg", "Unable to add file name from device tree!"}, // stored already
        {"db//x.cfg", "Unable to add file name from device tree!"},
        {"db/a//x.cfg", "Unable to add file name from device tree!"},
        {"db/b//x.cfg", "Unable to add file name from device tree! (/x.cfg /  / x.cfg)"},
        {"db", "Unable to add file to device tree!"},
        {"db/", "Unable to add file to device tree!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        cCfgDevTree tree;
        tree.addFile("db/a/x.cfg", nullptr, 0);
        EXPECT_EQ(failureOf([&] { tree.addFile(c.path, nullptr, 0); }), c.message);
        // Nothing half-made is left.
        EXPECT_EQ(leaves(tree), (std::vector<std::string>{"db/a/x.cfg"}));
    }
    cCfgDevTree empty;
    EXPECT_EQ(failureOf([&] { empty.addFile("", nullptr, 0); }),
              "Unable to add file name from device tree! ( /  / )");
    EXPECT_TRUE(empty.empty());
}

TEST(cCfgDevTreeTest, AbsolutePathsHaveARootWithoutName) {
    cCfgDevTree tree;
    tree.addFile("/srv/db/a/x.cfg", nullptr, 0);
    tree.addFile("/srv/db/b.cfg", nullptr, 0);
    EXPECT_EQ(std::string(tree.root()->name()), "");
    EXPECT_EQ(leaves(tree), (std::vector<std::string>{"/srv/db/a/x.cfg", "/srv/db/b.cfg"}));
    EXPECT_TRUE(tree.markFile("/srv/db/b.cfg", cCfgDevTree::cSeen, 0));
    EXPECT_EQ(failureOf([&] { tree.addFile("srv/c.cfg", nullptr, 0); }),
              "Unable to add file name to device tree!");
    cCfgDevTree loaded;
    loaded.loadBytes(tree.saveBytes());
    EXPECT_EQ(leaves(loaded), leaves(tree));
}

TEST(cCfgDevTreeTest, AddFileCopiesAtMostFiveLinkPairs) {
    cCfgDevTree tree;
    const tSortLinks links = linksOf(10);
    tree.addFile("db/a.cfg", links.data(), 2);
    tree.addFile("db/b.cfg", links.data(), 7);
    const cCfgDevTree::cFileStc* a = tree.root()->firstChild();
    const tSortLinks& first = *a->links();
    EXPECT_EQ(first[0], links[0]);
    EXPECT_EQ(first[1], links[1]);
    EXPECT_EQ(first[2], cSortlist());
    EXPECT_EQ(*a->nextSibling()->links(), links);
}

TEST(cCfgDevTreeTest, MarkFileFindsFilesAndDirectories) {
    cCfgDevTree tree;
    EXPECT_FALSE(tree.markFile("db/a/x.cfg", 1, 0));
    for (int i = 0; i < 20; ++i) // enough children for the name index
        tree.addFile("db/a/x" + std::to_string(i) + ".cfg", nullptr, 0);
    EXPECT_TRUE(tree.markFile("db/a/x13.cfg", 1 | 8, 0));
    EXPECT_TRUE(tree.markFile(ucs("db/a/x13.cfg"), 0, 8));
    EXPECT_TRUE(tree.markFile("db\\a/", 1, 0));
    EXPECT_FALSE(tree.markFile("db/a/x20.cfg", 1, 0));
    EXPECT_FALSE(tree.markFile("db/a/x13.cfg/more", 1, 0));
    EXPECT_FALSE(tree.markFile("dc/a/x13.cfg", 1, 0));
    EXPECT_FALSE(tree.markFile("db//a", 1, 0));
    const cCfgDevTree::cFileStc* a = tree.root()->firstChild();
    EXPECT_EQ(a->flags(), cCfgDevTree::cDirectory | cCfgDevTree::cSeen);
    const cCfgDevTree::cLeafCount count = tree.countLeaves();
    EXPECT_EQ(count.leaves, 20u);
    EXPECT_EQ(count.seen, 1u);
    // A code point above 127 reads as "?".
    tree.addFile("db/a/?.cfg", nullptr, 0);
    EXPECT_TRUE(tree.markFile(kucs::cString(u"db/a/\u00e9.cfg"), 1, 0));
}

TEST(cCfgDevTreeTest, PruneRemovesUnseenLeavesAndEmptiedDirectories) {
    cCfgDevTree tree;
    for (const char* path : {"db/a/x.cfg", "db/a/y.cfg", "db/b/c/z.cfg", "db/d/w.cfg"})
        tree.addFile(path, nullptr, 0);
    tree.markFile("db/a/y.cfg", cCfgDevTree::cSeen, 0);
    tree.markFile("db/d/w.cfg", cCfgDevTree::cSeen, 0);
    EXPECT_EQ(tree.pruneUnseen(), 2);
    EXPECT_EQ(leaves(tree), (std::vector<std::string>{"db/a/y.cfg", "db/d/w.cfg"}));
    // The names of pruned children can be added again.
    tree.addFile("db/b/c/z.cfg", nullptr, 0);
    EXPECT_EQ(tree.countLeaves().leaves, 3u);
    cCfgDevTree gone;
    gone.addFile("db/x.cfg", nullptr, 0);
    EXPECT_EQ(gone.pruneUnseen(), 1);
    EXPECT_TRUE(gone.empty());
    EXPECT_EQ(gone.pruneUnseen(), 0);
}

TEST(cCfgDevTreeTest, PruneKeepsIndexedChildrenFindable) {
    cCfgDevTree tree;
    for (int i = 0; i < 30; ++i)
        tree.addFile("db/x" + std::to_string(i) + ".cfg", nullptr, 0);
    EXPECT_TRUE(tree.markFile("db/x3.cfg", cCfgDevTree::cSeen, 0)); // builds the index
    for (int i = 0; i < 30; i += 2)
        tree.markFile("db/x" + std::to_string(i) + ".cfg", cCfgDevTree::cSeen, 0);
    EXPECT_EQ(tree.pruneUnseen(), 14);
    EXPECT_FALSE(tree.markFile("db/x5.cfg", 0, 0));
    EXPECT_TRUE(tree.markFile("db/x4.cfg", 0, 0));
    tree.addFile("db/x5.cfg", nullptr, 0);
    EXPECT_TRUE(tree.markFile("db/x5.cfg", 0, 0));
    EXPECT_EQ(tree.countLeaves().leaves, 17u);
}

TEST(cCfgDevTreeTest, MergeAddsTheOtherTreesLeavesWithTheirLinks) {
    cCfgDevTree tree;
    tree.addFile("db/a/x.cfg", nullptr, 0);
    cCfgDevTree other;
    const tSortLinks links = linksOf(3);
    other.addFile("db/a/y.cfg", links.data(), 5);
    other.addFile("db/c.cfg", nullptr, 0);
    tree.mergeFrom(other);
    EXPECT_EQ(leaves(tree), (std::vector<std::string>{"db/a/x.cfg", "db/a/y.cfg", "db/c.cfg"}));
    EXPECT_EQ(*tree.root()->firstChild()->firstChild()->nextSibling()->links(), links);
    EXPECT_EQ(failureOf([&] { tree.mergeFrom(other); }),
              "Unable to add file name from device tree!");
    cCfgDevTree adopted;
    adopted.adoptRoot(other);
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(leaves(adopted), (std::vector<std::string>{"db/a/y.cfg", "db/c.cfg"}));
}

TEST(cCfgDevTreeTest, AStoppedWalkGoesOnWithTheNextLeaf) {
    cCfgDevTree tree;
    for (const char* path : {"db/a/1.cfg", "db/a/2.cfg", "db/b/3.cfg", "db/4.cfg", "db/c/d/5.cfg"})
        tree.addFile(path, nullptr, 0);
    cVisit visit;
    visit.stopAfter = 2;
    EXPECT_TRUE(tree.walk(&record, &visit, false));
    EXPECT_EQ(visit.paths.size(), 2u);
    EXPECT_TRUE(tree.walk(&record, &visit, false));
    EXPECT_EQ(visit.paths.size(), 4u);
    EXPECT_FALSE(tree.walk(&record, &visit, false));
    EXPECT_EQ(visit.paths, (std::vector<std::string>{"db/a/1.cfg", "db/a/2.cfg", "db/b/3.cfg",
                                                     "db/4.cfg", "db/c/d/5.cfg"}));
    EXPECT_FALSE(tree.walk(&record, &visit, false)); // finished stays finished
    visit.paths.clear();
    visit.stopAfter = -1;
    EXPECT_FALSE(tree.walk(&record, &visit, true));
    EXPECT_EQ(visit.paths.size(), 5u);
    cCfgDevTree empty;
    EXPECT_FALSE(empty.walk(&record, &visit, false));
}

/// Three devices listed 0, 1, 2 in orders 0 and 2, the other way round in 1 and 4, not in
/// 3; a seen mark on the second.
void fill(cCfgDevTree& tree) {
    int d = 0;
    for (const char* path :
         {"db/mnA.fmF/dnX/ev1.cfg", "db/mnA.fmF/dnY/ev2.cfg", "db/mnB/dnZ/ev3.cfg"}) {
        tSortLinks links;
        for (std::size_t k : {0u, 2u})
            links[k] = {d == 2 ? -1 : d + 1, d == 0 ? -1 : d - 1};
        for (std::size_t k : {1u, 4u})
            links[k] = {d == 0 ? -1 : d - 1, d == 2 ? -1 : d + 1};
        tree.addFile(path, links.data(), 5);
        ++d;
    }
    tree.markFile("db/mnA.fmF/dnY/ev2.cfg", cCfgDevTree::cSeen, 0);
    tree.setFirstLast({cSortFirstLast{0, 2}, {2, 0}, {0, 2}, {-1, -1}, {2, 0}});
}

/// Every node of a tree in preorder: full path, flags and links (or none).
std::vector<std::string> nodes(const cCfgDevTree& tree) {
    std::vector<std::string> out;
    std::vector<const cCfgDevTree::cFileStc*> todo{tree.root()};
    while (!todo.empty()) {
        const cCfgDevTree::cFileStc* n = todo.back();
        todo.pop_back();
        if (n == nullptr)
            continue;
        std::string line = cCfgDevTree::fullPath(*n) + " " + std::to_string(n->flags());
        if (n->links() != nullptr)
            for (const cSortlist& l : *n->links())
                line += " " + std::to_string(l.next) + "," + std::to_string(l.prev);
        out.push_back(line);
        std::vector<const cCfgDevTree::cFileStc*> children;
        for (const cCfgDevTree::cFileStc* c = n->firstChild(); c; c = c->nextSibling())
            children.push_back(c);
        todo.insert(todo.end(), children.rbegin(), children.rend());
    }
    return out;
}

TEST(cCfgDevTreeTest, SaveAndLoadGiveTheSameNodesWithoutSeenMarks) {
    chipdbgen::cTempDir dir;
    const kucs::cString file = ucs(dir.path() + "/index.cdt");
    cCfgDevTree tree;
    fill(tree);
    tree.Save(file);
    EXPECT_EQ(tree.error(), 0);
    cCfgDevTree loaded;
    loaded.Load(file);
    EXPECT_EQ(loaded.error(), 0);
    EXPECT_EQ(loaded.lastFailure(), "");
    EXPECT_EQ(loaded.firstLast(), tree.firstLast());
    tree.markFile("db/mnA.fmF/dnY/ev2.cfg", 0, cCfgDevTree::cSeen);
    EXPECT_EQ(nodes(loaded), nodes(tree));
    EXPECT_EQ(loaded.countLeaves().seen, 0u);
}

TEST(cCfgDevTreeTest, TheFileFollowsTheBinaryFormat) {
    // Read back with the framework's binary reader, record by record.
    cCfgDevTree tree;
    tree.addFile("db/x.cfg", linksOf(0).data(), 5);
    tree.setFirstLast({cSortFirstLast{0, 0}, {0, 0}, {0, 0}, {-1, -1}, {0, 0}});
    const std::vector<char> bytes = tree.saveBytes();
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> array;
    for (const char c : bytes)
        array.append(c);
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(array, 0)};
    int v = 0;
    for (int i = 0; i < 10; ++i)
        d.load(v);
    EXPECT_EQ(v, 0);
    {
        ksa::cContext root(d.getContext(nullptr));
        kstd::cAsciiString name;
        unsigned int flags = 0;
        unsigned int count = 7;
        d.load(name);
        d.load(flags);
        d.load(count);
        EXPECT_EQ(name, "db");
        EXPECT_EQ(flags, 2u);
        EXPECT_EQ(count, 0u);
        ksa::cContext file(d.getContext(nullptr));
        d.load(name);
        d.load(flags);
        d.load(count);
        EXPECT_EQ(name, "x.cfg");
        EXPECT_EQ(flags, 0u);
        EXPECT_EQ(count, 5u);
        for (int i = 0; i < 10; ++i)
            d.load(v);
        EXPECT_EQ(v, -4);
        EXPECT_TRUE(d.eoc());
        file.release();
        EXPECT_TRUE(d.eoc());
        root.release();
    }
    // Written by the framework's writer with labels and a type name: read all the same.
    ksa::cSerializeBinary s;
    for (int i = 0; i < 10; ++i)
        s.newLabel("pair").store(i < 6 || i > 7 ? 0 : -1);
    {
        ksa::cContext root(s.newContext("Node"));
        s.newLabel("name").store(kstd::cAsciiString("db"));
        s.store(2u);
        s.store(0u);
        {
            ksa::cContext file(s.newContext(nullptr));
            s.store(kstd::cAsciiString("x.cfg"));
            s.store(0u);
            s.store(5u);
            for (int i = 0; i < 10; ++i)
                s.store(-1);
            s.newLabel("end");
            file.release();
        }
        root.release();
    }
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> written;
    s.swapData(written);
    const char* data = written.data(true);
    cCfgDevTree loaded;
    loaded.loadBytes(std::vector<char>(data, data + written.length()));
    EXPECT_EQ(leaves(loaded), (std::vector<std::string>{"db/x.cfg"}));
}

TEST(cCfgDevTreeTest, SaveFailuresSetErrorStateTwoAndKeepTheFormerFile) {
    chipdbgen::cTempDir dir;
    const kucs::cString file = ucs(dir.path() + "/index.cdt");
    cCfgDevTree empty;
    empty.Save(file);
    EXPECT_EQ(empty.error(), 2);
    EXPECT_EQ(empty.lastFailure(), "Unable to save index file - index is enpty!");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/index.cdt"));

    cCfgDevTree tree;
    fill(tree);
    tree.Save(file);
    const auto size = std::filesystem::file_size(dir.path() + "/index.cdt");
    // The target folder cannot take the new file: the former one stays whole.
    if (::geteuid() != 0) {
        ::chmod(dir.path().c_str(), 0500);
        cCfgDevTree bigger;
        fill(bigger);
        bigger.addFile("db/more/files.cfg", nullptr, 0);
        bigger.Save(file);
        ::chmod(dir.path().c_str(), 0700);
        EXPECT_EQ(bigger.error(), 2);
        EXPECT_EQ(std::filesystem::file_size(dir.path() + "/index.cdt"), size);
    }
    cCfgDevTree directory;
    fill(directory);
    directory.Save(ucs(dir.path()));
    EXPECT_EQ(directory.error(), 2);
    EXPECT_NE(directory.lastFailure(), "");
}

/// An index file written with the framework's writer from records: pairs, then nodes
/// given as (depth, name, flags, count, links).
struct cRecord {
    int depth;
    std::string name;
    unsigned int flags;
    unsigned int count;
    std::vector<int> links;
};

std::vector<char> indexBytes(const std::vector<int>& pairs, const std::vector<cRecord>& records) {
    ksa::cSerializeBinary s;
    for (const int v : pairs)
        s.store(v);
    std::vector<std::unique_ptr<ksa::cContext>> open;
    for (const cRecord& r : records) {
        while (int(open.size()) > r.depth) {
            open.back()->release();
            open.pop_back();
        }
        open.push_back(std::make_unique<ksa::cContext>(s.newContext(nullptr)));
        if (r.name.empty()) {
            s.store(kstd::cAsciiString());
        } else {
            const kstd::cConstCStringRef name(r.name.data(), unsigned(r.name.size()));
            s.store(
                kstd::cAsciiString(kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>(
                    name, 0, name.length())));
        }
        s.store(r.flags);
        s.store(r.count);
        for (const int v : r.links)
            s.store(v);
    }
    while (!open.empty()) {
        open.back()->release();
        open.pop_back();
    }
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> out;
    s.swapData(out);
    const char* data = out.data(true);
    return std::vector<char>(data, data + out.length());
}

/// Links of n devices listed 0, 1, ..., n-1 in every order but 3.
std::vector<int> chainLinks(int d, int n) {
    std::vector<int> links;
    for (int k = 0; k < 5; ++k) {
        links.push_back(k == 3 || d + 1 == n ? -1 : d + 1);
        links.push_back(k == 3 || d == 0 ? -1 : d - 1);
    }
    return links;
}

std::vector<int> chainPairs(int n) {
    std::vector<int> pairs;
    for (int k = 0; k < 5; ++k) {
        pairs.push_back(k == 3 ? -1 : 0);
        pairs.push_back(k == 3 ? -1 : n - 1);
    }
    return pairs;
}

TEST(cCfgDevTreeTest, LoadRefusesDamagedFilesAndKeepsTheFormerTree) {
    const std::vector<cRecord> good = {{0, "db", 2, 0, {}},
                                       {1, "a", 2, 0, {}},
                                       {2, "x.cfg", 0, 5, chainLinks(0, 3)},
                                       {2, "y.cfg", 0, 5, chainLinks(1, 3)},
                                       {1, "z.cfg", 1, 5, chainLinks(2, 3)}};
    const auto with = [&](std::size_t i, const cRecord& r) {
        std::vector<cRecord> records = good;
        records[i] = r;
        return records;
    };
    std::vector<int> cycle = chainLinks(2, 3);
    cycle[4] = 0; // order 2: z's next is x again
    std::vector<int> far = chainLinks(1, 3);
    far[0] = 1000000;
    std::vector<int> disagree = chainLinks(1, 3);
    disagree[3] = 2; // order 1: y's prev is not x
    std::vector<int> inThree = chainLinks(0, 3);
    inThree[6] = 1;
    std::vector<int> pairsShort = chainPairs(3);
    pairsShort[9] = 1; // order 4 ends at y
    std::vector<int> pairsRange = chainPairs(3);
    pairsRange[2] = 3;
    struct {
        const char* name;
        std::vector<char> bytes;
        const char* failure;
    } const cases[] = {
        {"a file node with link count 0",
         indexBytes(chainPairs(3), with(3, {2, "y.cfg", 0, 0, {}})),
         "Unable to load sort nodes from device tree!"},
        {"a directory node with links",
         indexBytes(chainPairs(3), with(1, {1, "a", 2, 5, chainLinks(0, 3)})),
         "Unable to load sort nodes from device tree!"},
        {"a cycle in order 2", indexBytes(chainPairs(3), with(4, {1, "z.cfg", 0, 5, cycle})),
         "Index file holds invalid sort links in order 2: next and previous links disagree."},
        {"a link of 10^6", indexBytes(chainPairs(3), with(3, {2, "y.cfg", 0, 5, far})),
         "Index file holds an invalid entry \"db/a/y.cfg\": a link out of range."},
        {"links that disagree", indexBytes(chainPairs(3), with(3, {2, "y.cfg", 0, 5, disagree})),
         "Index file holds invalid sort links in order 1: next and previous links disagree."},
        {"an empty order that links devices",
         indexBytes(chainPairs(3), with(2, {2, "x.cfg", 0, 5, inThree})),
         "Index file holds invalid sort links in order 3: an empty list links devices."},
        {"a list that misses a device", indexBytes(pairsShort, good),
         "Index file holds invalid sort links in order 4: the list does not end at its last "
         "device."},
        {"a first device out of range", indexBytes(pairsRange, good),
         "Index file holds invalid sort links in order 1: first or last out of range."},
        {"a leaf without links",
         indexBytes(
             chainPairs(1),
             {{0, "db", 2, 0, {}}, {1, "a", 2, 0, {}}, {1, "z.cfg", 0, 5, chainLinks(0, 1)}}),
         "Index file holds an invalid entry \"db/a\": a leaf without sort links."},
        {"an empty name", indexBytes(chainPairs(3), with(3, {2, "", 0, 5, chainLinks(1, 3)})),
         "Index file holds an invalid entry \"db/a/\": an empty name."},
        {"a name with a separator",
         indexBytes(chainPairs(3), with(3, {2, "../y.cfg", 0, 5, chainLinks(1, 3)})),
         "Index file holds an invalid entry \"db/a/../y.cfg\": a name holds a separator."},
        {"a name with a zero byte",
         indexBytes(chainPairs(3), with(3, {2, std::string("y\0", 2), 0, 5, chainLinks(1, 3)})),
         "Index file holds an invalid entry \"db/a/y\": a name holds a zero byte."},
        {"a key without value", indexBytes(chainPairs(3), with(1, {1, "ev", 2, 0, {}})),
         "Index file holds an invalid entry \"db/ev/x.cfg\": a name holds a key without value."},
        {"no data", {}, "Index file is damaged at byte 0: a value is missing."},
        {"a cut file",
         [&] {
             std::vector<char> b = indexBytes(chainPairs(3), good);
             b.resize(b.size() - 3);
             return b;
         }(),
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chipdbgen::cTempDir dir;
        const std::string path = dir.path() + "/index.cdt";
        std::ofstream(path, std::ios::binary)
            .write(c.bytes.data(), std::streamsize(c.bytes.size()));
        cCfgDevTree tree;
        tree.addFile("former/x.cfg", nullptr, 0);
        tree.setFirstLast({cSortFirstLast{0, 0}, {}, {}, {}, {}});
        const tSortFirstLast pairs = tree.firstLast();
        tree.Load(ucs(path));
        EXPECT_EQ(tree.error(), 1);
        if (c.failure != nullptr)
            EXPECT_EQ(tree.lastFailure(), c.failure);
        else
            EXPECT_NE(tree.lastFailure(), "");
        EXPECT_EQ(leaves(tree), (std::vector<std::string>{"former/x.cfg"}));
        EXPECT_EQ(tree.firstLast(), pairs);
    }
    cCfgDevTree tree;
    tree.loadBytes(indexBytes(chainPairs(3), good));
    EXPECT_EQ(leaves(tree), (std::vector<std::string>{"db/a/x.cfg", "db/a/y.cfg", "db/z.cfg"}));
    EXPECT_EQ(tree.countLeaves().seen, 0u);
}

TEST(cCfgDevTreeTest, OfTwoSiblingsOfOneNameTheFirstIsFound) {
    std::vector<cRecord> records = {{0, "db", 2, 0, {}}};
    for (int i = 0; i < 12; ++i) // enough for the name index
        records.push_back({1, i == 11 ? "x0.cfg" : "", 0, 5, chainLinks(i, 12)});
    for (int i = 0; i < 11; ++i)
        records[std::size_t(i) + 1].name = "x" + std::to_string(i) + ".cfg";
    cCfgDevTree tree;
    tree.loadBytes(indexBytes(chainPairs(12), records));
    EXPECT_TRUE(tree.markFile("db/x0.cfg", cCfgDevTree::cSeen, 0));
    EXPECT_EQ(tree.root()->firstChild()->flags(), cCfgDevTree::cSeen);
    EXPECT_EQ(tree.countLeaves().seen, 1u);
    EXPECT_EQ(tree.pruneUnseen(), 11);
    EXPECT_EQ(leaves(tree), (std::vector<std::string>{"db/x0.cfg"}));
}

TEST(cCfgDevTreeTest, LoadFailsForMissingAndOversizedFiles) {
    chipdbgen::cTempDir dir;
    cCfgDevTree tree;
    tree.Load(ucs(dir.path() + "/missing.cdt"));
    EXPECT_EQ(tree.error(), 1);
    EXPECT_NE(tree.lastFailure(), "");
    // A sparse file: its size is refused before anything is read.
    const std::string big = dir.path() + "/big.cdt";
    { std::ofstream create(big); }
    std::filesystem::resize_file(big, cCfgDevTree::cMaxIndexBytes + 1);
    tree.Load(ucs(big));
    EXPECT_EQ(tree.error(), 1);
    EXPECT_EQ(tree.lastFailure(), "Index file is too large (268435457 bytes, at most 268435456).");
    // A good load clears the error state.
    cCfgDevTree good;
    fill(good);
    good.Save(ucs(dir.path() + "/good.cdt"));
    tree.Load(ucs(dir.path() + "/good.cdt"));
    EXPECT_EQ(tree.error(), 0);
    EXPECT_EQ(tree.countLeaves().leaves, 3u);
}

TEST(cCfgDevTreeTest, ResetDropsTheNodesAndSetsTheErrorState) {
    cCfgDevTree tree;
    fill(tree);
    tree.reset(1);
    EXPECT_TRUE(tree.empty());
    EXPECT_EQ(tree.error(), 1);
    EXPECT_EQ(tree.countLeaves().leaves, 0u);
    tree.addFile("db/x.cfg", nullptr, 0);
    EXPECT_EQ(leaves(tree), (std::vector<std::string>{"db/x.cfg"}));
}

} // namespace
