// cCfgDevTree: a set of definition-file paths as a tree of path names, with each file's
// sort links, read from and written to the chip database's index file "index.cdt".
#pragma once

#include "mod_lcchiptree/csortlist.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ksa {
class cSerializeBinary;
}
namespace kucs {
class cString;
}

/// The tree owns its nodes (and their names); a node's children keep the order in which
/// they were added, and a node's full path is its parent's full path, "/" and its name (the
/// root's is its name). A path is split at "/" and "\\"; every name of a stored path is a
/// node, the root holds the first. A root whose name is empty holds absolute paths ("/a/b"
/// has the names "", "a" and "b"); below the root no name is empty.
///
/// Index file (binary serialization): the five first/last pairs as signed 32-bit numbers,
/// then the root's record, a context holding name, flags, link count (5 for a file node, 0
/// for a directory node), the five link pairs of a file node and the children's records.
/// The leaves in preorder are the devices: a leaf's position is its device index.
///
/// Finding a child costs O(1) on average (a node with many children keeps an index of their
/// names), so adding and marking a path costs O(its length); counting, pruning, merging,
/// saving and a whole walk cost O(nodes). Of two siblings of one name (which only a file
/// written elsewhere can hold) the first is found. Pointers to nodes stay valid until a node
/// is removed (pruneUnseen, reset, Load, adoptRoot).
class cCfgDevTree {
public:
    /// Node flag: seen by the current disk walk.
    static constexpr std::uint32_t cSeen = 1;
    /// Node flag: directory node.
    static constexpr std::uint32_t cDirectory = 2;
    /// Largest index file Load reads.
    static constexpr std::uint64_t cMaxIndexBytes = 256u << 20;

    /// One node: a path name with its flags and, on file nodes, the five link pairs.
    class cFileStc {
    public:
        [[nodiscard]] std::string_view name() const noexcept { return mName; }
        [[nodiscard]] std::uint32_t flags() const noexcept { return mFlags; }
        /// The link pairs of a node added as a file (also once it has become a directory);
        /// null on the others.
        [[nodiscard]] const tSortLinks* links() const noexcept {
            return mHasLinks ? &mLinks : nullptr;
        }
        [[nodiscard]] const cFileStc* parent() const noexcept { return mpParent; }
        [[nodiscard]] const cFileStc* firstChild() const noexcept { return mpFirstChild; }
        [[nodiscard]] const cFileStc* nextSibling() const noexcept { return mpNext; }
        [[nodiscard]] bool isLeaf() const noexcept { return mpFirstChild == nullptr; }

    private:
        friend class cCfgDevTree;
        using tChildIndex = std::unordered_map<std::string_view, cFileStc*>;

        cFileStc* mpParent = nullptr;
        cFileStc* mpFirstChild = nullptr;
        cFileStc* mpLastChild = nullptr;
        cFileStc* mpNext = nullptr;
        std::unique_ptr<tChildIndex> mpIndex; ///< made once a lookup meets many children
        std::string_view mName;               ///< in the tree's storage
        std::uint32_t mFlags = 0;
        std::uint32_t miChildren = 0;
        bool mHasLinks = false;
        bool mbKeyName = false; ///< a token of the name is a key without value (while read)
        tSortLinks mLinks;
    };

    /// One entry of the walk stack: a node, whether it was visited and the next child to
    /// go down to.
    struct cWalkData {
        cFileStc* node;
        cFileStc* nextChild;
        bool visited;
        std::size_t pathLength; ///< the walk path's length before this node's name
    };

    /// Called by walk for every leaf with its full path (valid during the call), the node
    /// and the user data; false stops the walk behind this leaf.
    using tWalkCallback = bool (*)(std::string_view path, const cFileStc& node, void* user);

    /// Leaves and leaves that carry the seen mark.
    struct cLeafCount {
        unsigned int leaves = 0;
        unsigned int seen = 0;
    };

    /// An empty tree without error; pairs (-1, -1).
    cCfgDevTree();
    cCfgDevTree(const cCfgDevTree&) = delete;
    cCfgDevTree& operator=(const cCfgDevTree&) = delete;
    ~cCfgDevTree();

    /// Adds path; its file node gets the links (-1, -1) and then the first min(count, 5)
    /// pairs of links (which may be null). Throws "Unable to add file name to device tree!"
    /// for a path outside the root's name, "Unable to add file name from device tree!" for
    /// an empty name below the root and for a path stored already, "Unable to add file to
    /// device tree!" when path names the root itself. A failing add may leave the
    /// directories it made.
    void addFile(std::string_view path, const cSortlist* links, unsigned int count);
    /// Finds the node of path (a file or a directory): its flags lose clear and gain set.
    /// False when path is not in the tree.
    bool markFile(std::string_view path, std::uint32_t set, std::uint32_t clear);
    bool markFile(const char* path, std::uint32_t set, std::uint32_t clear) {
        return markFile(std::string_view(path), set, clear);
    }
    /// The same for a Unicode path, code points above 127 read as "?".
    bool markFile(const kucs::cString& path, std::uint32_t set, std::uint32_t clear);
    [[nodiscard]] cLeafCount countLeaves() const noexcept;
    /// Removes the leaves without seen mark and the directories that become empty; returns
    /// the number of leaves removed. A removed root leaves the tree empty.
    int pruneUnseen();
    /// Adds every leaf of other (full path and links) to this tree; the errors of addFile
    /// pass through.
    void mergeFrom(const cCfgDevTree& other);
    /// This tree, which must be empty, takes other's nodes; other becomes empty. The same
    /// as mergeFrom followed by emptying other, in constant time.
    void adoptRoot(cCfgDevTree& other) noexcept;
    /// Visits the leaves in preorder from where the previous walk stopped (from the root
    /// after restart, or the first time), calling callback for each, until it returns false;
    /// true while leaves may remain. False at once without root.
    bool walk(tWalkCallback callback, void* user, bool restart);

    [[nodiscard]] const tSortFirstLast& firstLast() const noexcept { return mFirstLast; }
    void setFirstLast(const tSortFirstLast& pairs) noexcept { mFirstLast = pairs; }
    /// Drops the root and sets the error state.
    void reset(int error) noexcept;
    /// 0 fine, 1 the last Load failed, 2 the last Save failed.
    [[nodiscard]] int error() const noexcept { return miError; }
    /// Why the last Load or Save failed (untranslated); empty after a success.
    [[nodiscard]] const std::string& lastFailure() const noexcept { return mLastFailure; }
    [[nodiscard]] const cFileStc* root() const noexcept;
    [[nodiscard]] bool empty() const noexcept { return root() == nullptr; }
    /// The full path of node.
    [[nodiscard]] static std::string fullPath(const cFileStc& node);

    /// Reads the index file (at most cMaxIndexBytes): all or nothing. On success it replaces
    /// the nodes and pairs, seen marks cleared, and the error state becomes 0; any framework
    /// exception is caught, written to the debug output and makes the error state 1, and the
    /// tree stays as it was. Besides the format, a file must hold valid names (none empty
    /// below the root, no separators), a link array on every leaf,
    /// no leaf whose key names hold a key without value, and sort lists that are empty or
    /// link every leaf once in both directions.
    void Load(const kucs::cString& file);
    /// Writes the index file atomically (a failure leaves the former file); any framework
    /// exception (an empty tree, an empty name below the root, the file layer's failure)
    /// is caught, written to the debug output and makes the error state 2.
    void Save(const kucs::cString& file);
    /// Load's reading and checks over bytes, which the tree takes over; throws what Load
    /// catches and changes nothing then.
    void loadBytes(std::vector<char> bytes);
    /// Save's bytes; throws what Save catches.
    [[nodiscard]] std::vector<char> saveBytes() const;

private:
    struct cStore;
    struct cReader;

    /// Reads one node record (and its children) below parent (null: the root).
    static cFileStc& readNode(cReader& reader, cStore& store, cFileStc* parent, unsigned int depth);
    /// The checks of a read file beyond its format.
    static void checkLoaded(cStore& store, const tSortFirstLast& pairs);
    static void saveNode(ksa::cSerializeBinary& s, const cFileStc& node);
    /// Prunes below node; returns the leaves removed and sets remove when node goes too.
    static int pruneBelow(cFileStc& node, bool& remove);
    /// The child of node named name, or null.
    [[nodiscard]] static cFileStc* findChild(cFileStc& node, std::string_view name);
    /// A new node named name below parent (null: the root); copyName stores a copy of the
    /// name, else the name must lie in the store's bytes.
    static cFileStc& newNode(cStore& store, cFileStc* parent, std::string_view name, bool copyName);
    /// New nodes for path below parent (null: the root); returns the file node. Checks the
    /// names before it adds any node.
    cFileStc* build(cFileStc* parent, std::string_view path);
    /// Adds path below node, going down existing names first; returns the file node.
    cFileStc* descend(cFileStc* node, std::string_view path);
    void dropWalk() noexcept;

    std::unique_ptr<cStore> mpStore;
    tSortFirstLast mFirstLast;
    int miError = 0;
    std::string mLastFailure;
    bool mbWalkStarted = false;
    std::vector<cWalkData> mWalk;
    std::string mWalkPath;
};
