// The file-structure tree of the chip database: adding, marking, counting, pruning, merging
// and walking paths, and the index file's reader (checked as outside data) and writer.
#include "mod_lcchiptree/ccfgdevtree.h"

#include "kov_core/io/cfile.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/sa/filereplace.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"
#include "mod_lcchiptree/ccfgdevicefile.h"
#include "mod_lcchiptree/cchiptreeexceptions.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace {

constexpr const char* cCfgDevTreeUnit = "mod_lcchiptree/ccfgdevtree";

/// Children counted by a plain search; a node with more gets an index of their names.
constexpr std::uint32_t cIndexedChildren = 8;
/// Deepest nesting of node records in an index file (that of the binary reader).
constexpr unsigned int cMaxDepth = 256;

/// Type ids of the binary serialization format that the index file uses.
enum : std::uint32_t {
    cIdUInt32 = 4,
    cIdInt32 = 5,
    cIdUInt64 = 6,
    cIdBool = 8,
    cIdAscii = 10,
    cIdContext = 12,
    cIdLabel = 13,
    cIdContext64 = 15
};

struct cSplit {
    std::string_view first;
    std::string_view rest;
};

/// The text before the first separator and the text after it.
cSplit splitPath(std::string_view path) noexcept {
    const std::size_t at = path.find_first_of("/\\");
    if (at == std::string_view::npos)
        return {path, {}};
    return {path.substr(0, at), path.substr(at + 1)};
}

/// The node after n in preorder below root, or null.
const cCfgDevTree::cFileStc* nextInPreorder(const cCfgDevTree::cFileStc* n,
                                            const cCfgDevTree::cFileStc* root) noexcept {
    if (n->firstChild() != nullptr)
        return n->firstChild();
    while (n != root) {
        if (n->nextSibling() != nullptr)
            return n->nextSibling();
        n = n->parent();
    }
    return nullptr;
}

/// Calls f(full path, leaf) for every leaf below root in preorder.
template <class F> void forEachLeaf(const cCfgDevTree::cFileStc* root, F&& f) {
    if (root == nullptr)
        return;
    std::string path(root->name());
    const cCfgDevTree::cFileStc* n = root;
    for (;;) {
        if (n->isLeaf())
            f(std::string_view(path), *n);
        if (n->firstChild() != nullptr) {
            n = n->firstChild();
            path.append("/").append(n->name());
            continue;
        }
        for (;;) {
            if (n == root)
                return;
            path.resize(path.size() - n->name().size() - 1);
            if (n->nextSibling() != nullptr) {
                n = n->nextSibling();
                path.append("/").append(n->name());
                break;
            }
            n = n->parent();
        }
    }
}

/// Whether a token of name (split at ".") is exactly a key.
bool holdsKeyWithoutValue(std::string_view name) noexcept {
    std::size_t pos = 0;
    while (pos <= name.size()) {
        const std::size_t end = std::min(name.find('.', pos), name.size());
        if (cCfgDeviceFile::isKeyWithoutValue(name.substr(pos, end - pos)))
            return true;
        pos = end + 1;
    }
    return false;
}

/// The chain of messages of e as one line.
std::string failureText(const kstd::cAbstractException& e) {
    kucs::cString text;
    e.createMessage(text, kucs::cString(" / "), 1, nullptr);
    return text.ascii('?').c_str();
}

} // namespace

/// The nodes and their names. Nodes never move; a node made by reading names its part of
/// bytes, one made by adding names a copy in names.
struct cCfgDevTree::cStore {
    /// Nodes per block: the blocks' allocations are few against the nodes.
    static constexpr std::size_t cBlock = 1024;

    std::vector<std::unique_ptr<cFileStc[]>> blocks;
    std::size_t used = cBlock; ///< nodes taken from the last block
    std::deque<std::string> names;
    std::vector<char> bytes;
    cFileStc* root = nullptr;

    cFileStc& add() {
        if (used == cBlock) {
            blocks.push_back(std::make_unique<cFileStc[]>(cBlock));
            used = 0;
        }
        return blocks.back()[used++];
    }
    void clear() noexcept {
        root = nullptr;
        blocks.clear();
        used = cBlock;
        names.clear();
        bytes.clear();
    }
};

/// The binary format's values in an index file: each read checks its type id and that its
/// bytes lie inside the data and the current record; labels in front of a value are passed
/// over. Failures name the byte position.
struct cCfgDevTree::cReader {
    const char* data;
    std::size_t size;
    std::size_t pos = 0;
    std::size_t end; ///< end of the current record (of the data outside records)

    [[noreturn]] void fail(const char* problem) const {
        cChipTreeExceptions::throwIndexDamaged(pos, problem);
    }
    [[nodiscard]] std::uint32_t u32At(std::size_t at) const noexcept {
        const auto* b = reinterpret_cast<const unsigned char*>(data + at);
        return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
               std::uint32_t(b[3]) << 24;
    }
    void need(std::size_t n) const {
        if (n > end - pos)
            fail("the data ends inside a value");
    }
    std::uint32_t take32() {
        need(4);
        const std::uint32_t v = u32At(pos);
        pos += 4;
        return v;
    }
    std::string_view textPayload() {
        const std::uint32_t n = take32();
        need(n);
        const std::string_view text(data + pos, n);
        pos += n;
        return text;
    }
    /// The next type id, labels passed over.
    std::uint32_t typeId() {
        for (;;) {
            if (pos >= end)
                fail("a value is missing");
            const std::uint32_t id = take32();
            if (id != cIdLabel)
                return id;
            if (take32() != cIdAscii)
                fail("a label without name");
            (void)textPayload();
        }
    }
    std::string_view text() {
        if (typeId() != cIdAscii)
            fail("a text is expected");
        return textPayload();
    }
    std::uint32_t u32() {
        if (typeId() != cIdUInt32)
            fail("an unsigned number is expected");
        return take32();
    }
    std::int32_t i32() {
        if (typeId() != cIdInt32)
            fail("a signed number is expected");
        return static_cast<std::int32_t>(take32());
    }
    /// True when only labels (or nothing) remain in the current record.
    [[nodiscard]] bool atEnd() const noexcept {
        std::size_t at = pos;
        while (at < end) {
            if (end - at < 12 || u32At(at) != cIdLabel || u32At(at + 4) != cIdAscii)
                return false;
            const std::uint32_t n = u32At(at + 8);
            if (n > end - at - 12)
                return false;
            at += 12 + n;
        }
        return true;
    }
    /// Enters the record that stands next; returns the end of the enclosing one.
    std::size_t enter() {
        const std::uint32_t id = typeId();
        if (id != cIdContext && id != cIdContext64)
            fail("a node record is expected");
        const std::size_t lengthPos = pos;
        std::uint64_t length = 0;
        if (id == cIdContext) {
            if (take32() != cIdUInt32)
                fail("a record without length");
            length = take32();
        } else {
            if (take32() != cIdUInt64)
                fail("a record without length");
            need(8);
            length = u32At(pos) | std::uint64_t(u32At(pos + 4)) << 32;
            pos += 8;
        }
        if (take32() != cIdBool)
            fail("a record header without type flag");
        if (take32() != 0) {
            if (take32() != cIdAscii)
                fail("a record type name is expected");
            (void)textPayload();
        }
        if (length > end - lengthPos || lengthPos + length < pos)
            fail("a record has a wrong length");
        const std::size_t outer = end;
        end = lengthPos + static_cast<std::size_t>(length);
        return outer;
    }
    void leave(std::size_t outer) noexcept {
        pos = end;
        end = outer;
    }
};

cCfgDevTree::cCfgDevTree() : mpStore(std::make_unique<cStore>()) {}

cCfgDevTree::~cCfgDevTree() = default;

const cCfgDevTree::cFileStc* cCfgDevTree::root() const noexcept { return mpStore->root; }

cCfgDevTree::cFileStc* cCfgDevTree::findChild(cFileStc& node, std::string_view name) {
    if (node.miChildren < cIndexedChildren) {
        for (cFileStc* c = node.mpFirstChild; c != nullptr; c = c->mpNext)
            if (c->mName == name)
                return c;
        return nullptr;
    }
    if (!node.mpIndex) {
        auto index = std::make_unique<cFileStc::tChildIndex>();
        index->reserve(node.miChildren * 2);
        for (cFileStc* c = node.mpFirstChild; c != nullptr; c = c->mpNext)
            index->emplace(c->mName, c); // the first of equal names wins, as in a search
        node.mpIndex = std::move(index);
    }
    const auto found = node.mpIndex->find(name);
    return found == node.mpIndex->end() ? nullptr : found->second;
}

cCfgDevTree::cFileStc& cCfgDevTree::newNode(cStore& store, cFileStc* parent, std::string_view name,
                                            bool copyName) {
    if (copyName)
        name = store.names.emplace_back(name);
    cFileStc& node = store.add();
    node.mName = name;
    if (parent == nullptr) {
        store.root = &node;
        return node;
    }
    node.mpParent = parent;
    if (parent->mpLastChild != nullptr)
        parent->mpLastChild->mpNext = &node;
    else
        parent->mpFirstChild = &node;
    parent->mpLastChild = &node;
    ++parent->miChildren;
    if (parent->mpIndex)
        parent->mpIndex->emplace(node.mName, &node);
    return node;
}

cCfgDevTree::cFileStc* cCfgDevTree::build(cFileStc* parent, std::string_view path) {
    // Only the root may have an empty name: that of an absolute path.
    bool first = parent == nullptr;
    for (std::string_view rest = path;;) {
        const cSplit s = splitPath(rest);
        if (s.first.empty() && !(first && !s.rest.empty() && !rest.empty()))
            cChipTreeExceptions::throwAddFromTree(rest, s.first, s.rest);
        if (s.rest.empty())
            break;
        rest = s.rest;
        first = false;
    }
    cFileStc* node = parent;
    for (std::string_view rest = path;;) {
        const cSplit s = splitPath(rest);
        node = &newNode(*mpStore, node, s.first, true);
        if (s.rest.empty())
            return node;
        node->mFlags |= cDirectory;
        rest = s.rest;
    }
}

cCfgDevTree::cFileStc* cCfgDevTree::descend(cFileStc* node, std::string_view path) {
    for (;;) {
        const cSplit s = splitPath(path);
        if (s.first.empty())
            cChipTreeExceptions::throwAddFromTree();
        if (cFileStc* child = findChild(*node, s.first)) {
            node = child;
            path = s.rest;
            continue;
        }
        // The new names are checked before the node becomes a directory.
        for (std::string_view rest = s.rest; !rest.empty();) {
            const cSplit n = splitPath(rest);
            if (n.first.empty())
                cChipTreeExceptions::throwAddFromTree(rest, n.first, n.rest);
            rest = n.rest;
        }
        node->mFlags |= cDirectory;
        return build(node, path);
    }
}

void cCfgDevTree::addFile(std::string_view path, const cSortlist* links, unsigned int count) {
    cFileStc* file = nullptr;
    if (mpStore->root == nullptr) {
        file = build(nullptr, path);
    } else {
        const cSplit s = splitPath(path);
        if (s.first != mpStore->root->mName)
            cChipTreeExceptions::throwAddToTree();
        if (!s.rest.empty())
            file = descend(mpStore->root, s.rest);
    }
    if (file == nullptr)
        cChipTreeExceptions::throwNoFileNode();
    file->mHasLinks = true;
    file->mLinks = tSortLinks();
    if (links != nullptr)
        for (unsigned int i = 0; i < std::min(count, cSortOrderCount); ++i)
            file->mLinks[i] = links[i];
}

bool cCfgDevTree::markFile(std::string_view path, std::uint32_t set, std::uint32_t clear) {
    cFileStc* node = mpStore->root;
    if (node == nullptr)
        return false;
    cSplit s = splitPath(path);
    if (s.first != node->mName)
        return false;
    while (!s.rest.empty()) {
        s = splitPath(s.rest);
        node = findChild(*node, s.first);
        if (node == nullptr)
            return false;
    }
    node->mFlags = (node->mFlags & ~clear) | set;
    return true;
}

bool cCfgDevTree::markFile(const kucs::cString& path, std::uint32_t set, std::uint32_t clear) {
    const kstd::cAsciiString text = path.ascii('?');
    return markFile(std::string_view(text.c_str(), text.length()), set, clear);
}

cCfgDevTree::cLeafCount cCfgDevTree::countLeaves() const noexcept {
    cLeafCount count;
    const cFileStc* root = mpStore->root;
    for (const cFileStc* n = root; n != nullptr; n = nextInPreorder(n, root))
        if (n->isLeaf()) {
            ++count.leaves;
            if ((n->mFlags & cSeen) != 0)
                ++count.seen;
        }
    return count;
}

int cCfgDevTree::pruneBelow(cFileStc& node, bool& remove) {
    int sum = 0;
    cFileStc* previous = nullptr;
    for (cFileStc* child = node.mpFirstChild; child != nullptr;) {
        cFileStc* const next = child->mpNext;
        bool removeChild = false;
        sum += pruneBelow(*child, removeChild);
        if (!removeChild) {
            previous = child;
            child = next;
            continue;
        }
        if (child->mpFirstChild != nullptr)
            cChipTreeExceptions::throwRemoveUnusedNode();
        (previous != nullptr ? previous->mpNext : node.mpFirstChild) = next;
        if (node.mpLastChild == child)
            node.mpLastChild = previous;
        --node.miChildren;
        if (node.mpIndex) {
            const auto at = node.mpIndex->find(child->mName);
            if (at != node.mpIndex->end() && at->second == child)
                node.mpIndex->erase(at);
        }
        child = next;
    }
    if (node.mpFirstChild != nullptr) {
        remove = false;
        return sum;
    }
    if (sum == 0) {
        remove = (node.mFlags & cSeen) == 0;
        return remove ? 1 : 0;
    }
    remove = true;
    return sum;
}

int cCfgDevTree::pruneUnseen() {
    if (mpStore->root == nullptr)
        return 0;
    dropWalk(); // the walk may stand on a node that goes
    bool remove = false;
    const int removed = pruneBelow(*mpStore->root, remove);
    if (remove)
        mpStore->clear();
    return removed;
}

void cCfgDevTree::mergeFrom(const cCfgDevTree& other) {
    forEachLeaf(other.root(), [this](std::string_view path, const cFileStc& leaf) {
        const tSortLinks* links = leaf.links();
        addFile(path, links != nullptr ? links->data() : nullptr,
                links != nullptr ? cSortOrderCount : 0);
    });
}

void cCfgDevTree::adoptRoot(cCfgDevTree& other) noexcept {
    dropWalk();
    other.dropWalk();
    std::swap(mpStore, other.mpStore);
    other.mpStore->clear();
}

bool cCfgDevTree::walk(tWalkCallback callback, void* user, bool restart) {
    if (restart)
        dropWalk();
    cFileStc* root = mpStore->root;
    if (root == nullptr)
        return false;
    if (!mbWalkStarted) {
        mbWalkStarted = true;
        mWalk.push_back({root, root->mpFirstChild, false, 0});
        mWalkPath.assign(root->mName);
    }
    while (!mWalk.empty()) {
        cWalkData& top = mWalk.back();
        if (!top.visited) {
            top.visited = true;
            if (top.node->isLeaf() && !callback(mWalkPath, *top.node, user))
                return true;
        }
        if (cFileStc* child = top.nextChild) {
            top.nextChild = child->mpNext;
            mWalk.push_back({child, child->mpFirstChild, false, mWalkPath.size()});
            mWalkPath.append("/").append(child->mName);
            continue;
        }
        mWalkPath.resize(top.pathLength);
        mWalk.pop_back();
    }
    return false;
}

void cCfgDevTree::dropWalk() noexcept {
    mbWalkStarted = false;
    mWalk.clear();
    mWalkPath.clear();
}

void cCfgDevTree::reset(int error) noexcept {
    dropWalk();
    mpStore->clear();
    miError = error;
}

std::string cCfgDevTree::fullPath(const cFileStc& node) {
    std::size_t length = 0;
    for (const cFileStc* n = &node; n != nullptr; n = n->mpParent)
        length += n->mName.size() + 1;
    std::string path(length - 1, '/');
    std::size_t end = path.size();
    for (const cFileStc* n = &node; n != nullptr; n = n->mpParent) {
        end -= n->mName.size();
        path.replace(end, n->mName.size(), n->mName);
        if (end > 0)
            --end;
    }
    return path;
}

cCfgDevTree::cFileStc& cCfgDevTree::readNode(cReader& reader, cStore& store, cFileStc* parent,
                                             unsigned int depth) {
    if (depth >= cMaxDepth)
        reader.fail("the node records nest too deep");
    const std::size_t outer = reader.enter();
    const std::string_view name = reader.text();
    const std::uint32_t flags = reader.u32();
    const std::uint32_t count = reader.u32();
    if ((flags & cDirectory) != 0 ? count != 0 : count == 0)
        cChipTreeExceptions::throwLoadSortNodes();
    cFileStc& node = newNode(store, parent, name, false);
    node.mFlags = flags & ~cSeen;
    if (count != 0) {
        node.mHasLinks = true;
        for (cSortlist& links : node.mLinks) {
            links.next = reader.i32();
            links.prev = reader.i32();
        }
    }
    while (!reader.atEnd())
        (void)readNode(reader, store, &node, depth + 1);
    reader.leave(outer);
    return node;
}

void cCfgDevTree::checkLoaded(cStore& store, const tSortFirstLast& pairs) {
    cFileStc* const root = store.root;
    std::vector<tSortLinks> leaves; // the leaves' links by device index, close together
    std::vector<const cFileStc*> leafNodes;
    const auto nextNode = [root](cFileStc* n) -> cFileStc* {
        if (n->mpFirstChild != nullptr)
            return n->mpFirstChild;
        for (; n != root; n = n->mpParent)
            if (n->mpNext != nullptr)
                return n->mpNext;
        return nullptr;
    };
    for (cFileStc* at = root; at != nullptr; at = nextNode(at)) {
        cFileStc& n = *at;
        bool separator = false;
        bool zero = false;
        for (const char c : n.mName) {
            separator = separator || c == '/' || c == '\\';
            zero = zero || c == 0;
        }
        if (separator)
            cChipTreeExceptions::throwIndexEntry(fullPath(n), "a name holds a separator");
        if (zero)
            cChipTreeExceptions::throwIndexEntry(fullPath(n), "a name holds a zero byte");
        if (&n != root && n.mName.empty())
            cChipTreeExceptions::throwIndexEntry(fullPath(n), "an empty name");
        n.mbKeyName = holdsKeyWithoutValue(n.mName);
        if (!n.isLeaf())
            continue;
        if (!n.mHasLinks)
            cChipTreeExceptions::throwIndexEntry(fullPath(n), "a leaf without sort links");
        // The device record reads its keys from the leaf's name and the two above it,
        // unless the path has too few separators (see cCfgDeviceFile::fromPath).
        const cFileStc* parent = n.mpParent;
        const cFileStc* grand = parent != nullptr ? parent->mpParent : nullptr;
        if (grand != nullptr && (grand->mpParent != nullptr || !grand->mName.empty()) &&
            (n.mbKeyName || parent->mbKeyName || grand->mbKeyName))
            cChipTreeExceptions::throwIndexEntry(fullPath(n), "a name holds a key without value");
        leaves.push_back(n.mLinks);
        leafNodes.push_back(&n);
    }
    const std::int32_t count = static_cast<std::int32_t>(leaves.size());
    const auto inRange = [count](std::int32_t i) { return i >= -1 && i < count; };
    for (std::size_t d = 0; d < leaves.size(); ++d)
        for (const cSortlist& links : leaves[d])
            if (!inRange(links.next) || !inRange(links.prev))
                cChipTreeExceptions::throwIndexEntry(fullPath(*leafNodes[d]),
                                                     "a link out of range");
    // One order's links at a time: the walk jumps around, in as little memory as possible.
    std::vector<cSortlist> order(leaves.size());
    for (unsigned int k = 0; k < cSortOrderCount; ++k) {
        const cSortFirstLast& ends = pairs[k];
        if (!inRange(ends.first) || !inRange(ends.last) || (ends.first == -1) != (ends.last == -1))
            cChipTreeExceptions::throwIndexLinks(k, "first or last out of range");
        if (ends.first == -1) {
            for (const tSortLinks& links : leaves)
                if (links[k] != cSortlist())
                    cChipTreeExceptions::throwIndexLinks(k, "an empty list links devices");
            continue;
        }
        for (std::size_t d = 0; d < leaves.size(); ++d)
            order[d] = leaves[d][k];
        const auto links = [&](std::int32_t d) -> const cSortlist& {
            return order[static_cast<std::size_t>(d)];
        };
        if (links(ends.first).prev != -1)
            cChipTreeExceptions::throwIndexLinks(k, "the first device has a previous one");
        std::int32_t listed = 1;
        std::int32_t c = ends.first;
        for (std::int32_t next = links(c).next; next != -1; next = links(c).next) {
            if (links(next).prev != c)
                cChipTreeExceptions::throwIndexLinks(k, "next and previous links disagree");
            if (++listed > count)
                cChipTreeExceptions::throwIndexLinks(k, "the list runs in a circle");
            c = next;
        }
        if (c != ends.last)
            cChipTreeExceptions::throwIndexLinks(k, "the list does not end at its last device");
        if (listed != count)
            cChipTreeExceptions::throwIndexLinks(k, "the list does not hold every device");
    }
}

void cCfgDevTree::loadBytes(std::vector<char> bytes) {
    auto store = std::make_unique<cStore>();
    store->bytes = std::move(bytes);
    cReader reader{store->bytes.data(), store->bytes.size(), 0, store->bytes.size()};
    tSortFirstLast pairs;
    for (cSortFirstLast& ends : pairs) {
        ends.first = reader.i32();
        ends.last = reader.i32();
    }
    (void)readNode(reader, *store, nullptr, 0);
    checkLoaded(*store, pairs);
    dropWalk();
    mpStore = std::move(store);
    mFirstLast = pairs;
}

void cCfgDevTree::Load(const kucs::cString& file) {
    kpi::debugLine(cCfgDevTreeUnit, __LINE__, ">>> cCfgDevTree::Load from ", file);
    try {
        kio::cFile in(file, kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
        const std::uint64_t size = in.bytesLeft();
        if (size > cMaxIndexBytes)
            cChipTreeExceptions::throwIndexTooLarge(size, cMaxIndexBytes);
        std::vector<char> bytes(static_cast<std::size_t>(size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const std::uint64_t n = in.read(bytes.data() + got, bytes.size() - got);
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
        kpi::debugLine(cCfgDevTreeUnit, __LINE__, ">>> deserialize...");
        loadBytes(std::move(bytes));
        miError = 0;
        mLastFailure.clear();
    } catch (const kstd::cAbstractException& e) {
        kpi::debugLine(cCfgDevTreeUnit, __LINE__, "Exception!");
        e.dump();
        miError = 1;
        mLastFailure = failureText(e);
    }
}

void cCfgDevTree::saveNode(ksa::cSerializeBinary& s, const cFileStc& node) {
    if (node.mName.empty() && node.mpParent != nullptr)
        cChipTreeExceptions::throwSaveEmptyName();
    ksa::cContext context(s.newContext(nullptr));
    if (node.mName.empty()) {
        s.store(kstd::cAsciiString());
    } else {
        const kstd::cConstCStringRef name(node.mName.data(),
                                          static_cast<unsigned int>(node.mName.size()));
        s.store(kstd::cAsciiString(
            kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>(name, 0, name.length())));
    }
    s.store(static_cast<unsigned int>(node.mFlags));
    const bool directory = (node.mFlags & cDirectory) != 0;
    s.store(directory ? 0u : static_cast<unsigned int>(cSortOrderCount));
    if (!directory)
        for (const cSortlist& links : node.mLinks) {
            s.store(static_cast<int>(node.mHasLinks ? links.next : -1));
            s.store(static_cast<int>(node.mHasLinks ? links.prev : -1));
        }
    for (const cFileStc* c = node.mpFirstChild; c != nullptr; c = c->mpNext)
        saveNode(s, *c);
    context.release();
}

std::vector<char> cCfgDevTree::saveBytes() const {
    if (mpStore->root == nullptr)
        cChipTreeExceptions::throwSaveEmptyIndex();
    ksa::cSerializeBinary s;
    for (const cSortFirstLast& ends : mFirstLast) {
        s.store(static_cast<int>(ends.first));
        s.store(static_cast<int>(ends.last));
    }
    saveNode(s, *mpStore->root);
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> out;
    s.swapData(out);
    const char* data = out.data(true);
    return std::vector<char>(data, data + out.length());
}

void cCfgDevTree::Save(const kucs::cString& file) {
    kpi::debugLine(cCfgDevTreeUnit, __LINE__, ">>> cCfgDevTree::Save to ", file);
    try {
        const std::vector<char> bytes = saveBytes();
        ksa::writeFileReplacing(
            file, kstd::cConstCStringRef(bytes.data(), static_cast<unsigned int>(bytes.size())));
        mLastFailure.clear();
    } catch (const kstd::cAbstractException& e) {
        kpi::debugLine(cCfgDevTreeUnit, __LINE__, "Exception!");
        e.dump();
        miError = 2;
        mLastFailure = failureText(e);
    }
}
