// cDBReadImpl: the chip database scan, a state machine that finds the definition files below
// the database root (or trusts the index file), checks and rewrites the index, and hands the
// files to the device list in index order, then adds the custom devices; one bounded step
// per call, so that it can run as a work on the main work queue.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/ucs/cstring.h"
#include "mod_lcchiptree/ccfgdevtree.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

class cDeviceList;

namespace kucs {
class cLIMessage;
}

/// The scan settings of the device-tree reader, read at every step.
struct cDBReadSettings {
    bool useIndex = true;
    bool checkConsistency = false;
};

/// One directory of a walk: its entries (read at once, in the system's order, without "."
/// and ".."), the position of the next one and the device that its definition files make
/// in the custom walk (-1 = none yet).
struct cDBReadData {
    /// LinkedDirectory: a directory reached through a symbolic link (or of unknown type).
    enum Kind : unsigned char { Other = 0, File = 1, Directory = 2, LinkedDirectory = 3 };
    struct cEntry {
        std::uint32_t nameStart;
        std::uint32_t nameLength;
        Kind kind;
    };

    std::string osPath;  ///< the path handed to the system
    std::string path;    ///< the same in 8-bit text ("?" above 127): the form devices get
    bool listed = false; ///< entries read
    std::string names;   ///< the entries' names, one after the other
    std::vector<cEntry> entries;
    std::size_t position = 0;
    std::int32_t deviceIndex = -1;
    dev_t device = 0;    ///< identity of the directory (set once it is listed)
    ino_t inode = 0;
};

/// The scan of one database root and one custom devices root into a device list. Holds
/// the device list and the settings by reference (they must outlive the scan), the index
/// tree, the tree of files that the index lacks and a stack of directories. A device's
/// path is the path as the walk found it: root, "/" and the names below.
///
/// States: 0 start; 1 load the index (UseIndex); 2 the disk walk (UseIndex off or
/// CheckConsistency on): every definition file found is marked in the index or collected
/// as new; 3 the consistency check: unseen index entries are pruned and new files merged,
/// either makes the index "changed"; 4 the device walk: every index leaf becomes a device
/// in preorder, with the index's links when unchanged, else sorted afresh; 5 the index is
/// rewritten when CheckConsistency is on and it changed; 6 and 7 the custom walk, one
/// device per directory; 8 finished. Each step does a bounded amount of work: about a
/// hundred directory entries or index leaves.
///
/// Warnings (sigWarning, also written to the debug output) tell about definition files
/// that are skipped because a name of their path is a key without value, files and folders
/// whose name holds a backslash (the index's separator; skipped), folders that lead back
/// into a folder above them (not entered), folders reached again through a link (each real
/// folder, by device and inode, is read once per walk, so links never multiply the walk),
/// an index file that is missing or refused
/// (naming the file and the remedy) and an index file that cannot be written. The counting
/// walk skips the same files without warning.
class cDBReadImpl {
public:
    /// Definition files: names whose extension (from the first ".") is exactly this.
    static constexpr std::string_view cExtension = ".cfg";
    /// Entries after which a directory batch ends.
    static constexpr int cBatchEntries = 100;
    /// Index leaves per device-walk step.
    static constexpr int cBatchLeaves = 100;

    /// A scan of dbRoot (and customRoot, when not empty) into devices. The index file is
    /// dbRoot followed by "/index.cdt".
    cDBReadImpl(const kucs::cString& dbRoot, const kucs::cString& customRoot, cDeviceList& devices,
                const cDBReadSettings& settings);
    cDBReadImpl(const cDBReadImpl&) = delete;
    cDBReadImpl& operator=(const cDBReadImpl&) = delete;
    ~cDBReadImpl();

    /// One step; false once the scan has finished. The errors of the tree operations, of
    /// a directory listing and of the device records pass through; the state then stays.
    bool step();
    /// One step of the counting walk over the database root: adds the definition files
    /// found in it (those the scan would use) to total; false when the walk has finished.
    bool countStep(int& total);
    /// Index leaves handed to the device list so far.
    [[nodiscard]] int processedFiles() const noexcept { return miProcessed; }
    /// Writes the index file from the device list (nothing when it is empty); a failure is
    /// warned about.
    void saveIndex();
    /// Writes the index file of devices (their paths and links in list order, and the
    /// first/last pairs) to file, atomically; nothing when there are no devices. False when
    /// it could not be written, with the reason in failure. The errors of adding the paths
    /// (a path outside the first device's first name) pass through.
    static bool saveIndex(const cDeviceList& devices, const kucs::cString& file,
                          std::string& failure);
    /// The index file of a database root: the root followed by "/index.cdt".
    [[nodiscard]] static kucs::cString indexFileOf(const kucs::cString& dbRoot);

    [[nodiscard]] int state() const noexcept { return miState; }
    [[nodiscard]] const kucs::cString& indexFile() const noexcept { return mIndexFile; }
    [[nodiscard]] const cCfgDevTree& indexTree() const noexcept { return mIndex; }
    /// Whether the index did not match the disk.
    [[nodiscard]] bool changed() const noexcept { return mbChanged; }

    /// A warning for the user; emitting without a connected slot is allowed.
    krmi::localSignal1<piVoid, const kucs::cLIMessage&> sigWarning;
    /// An information for the user (a missing index that the scan builds); emitting without
    /// a connected slot is allowed.
    krmi::localSignal1<piVoid, const kucs::cLIMessage&> sigInformation;

private:
    enum WalkKind { DiskWalk, CustomWalk, CountWalk };

    void loadIndex();
    void checkConsistency();
    /// One batch of the device walk; false when it has finished.
    bool deviceWalkBatch();
    static bool deviceWalkLeaf(std::string_view path, const cCfgDevTree::cFileStc& leaf,
                               void* user);
    /// One directory batch over the stack; false when the stack is empty.
    bool directoryBatch(WalkKind kind, int* total);
    void pushDirectory(std::string osPath, std::string path);
    /// Reads the entries of the directory on top of the stack; false when this walk has read
    /// that real folder already, through another path or as a folder above it (then it is
    /// popped, with a warning unless the walk counts).
    bool list(cDBReadData& dir, WalkKind walk);
    void handleFile(WalkKind kind, cDBReadData& dir, std::string_view path, int* total);
    void warn(const kucs::cLIMessage& message);
    void inform(const kucs::cLIMessage& message);

    cDeviceList& mDevices;
    const cDBReadSettings& mSettings;
    kucs::cString mCustomRoot;
    kucs::cString mIndexFile;
    std::vector<cDBReadData> mStack;
    /// Identity of a folder: device and inode.
    struct cFolderId {
        dev_t device;
        ino_t inode;
        bool operator==(const cFolderId&) const = default;
    };
    struct cFolderIdHash {
        std::size_t operator()(const cFolderId& id) const noexcept {
            return std::hash<ino_t>()(id.inode) * 31 + std::hash<dev_t>()(id.device);
        }
    };
    /// The folders the current walk has read, with the path it read each under.
    std::unordered_map<cFolderId, std::string, cFolderIdHash> mVisited;
    cCfgDevTree mIndex;
    cCfgDevTree mNewFiles;
    bool mbChanged = false;
    int miState = 0;
    int miProcessed = 0;
    int miWalkFirst = -1;   ///< the device list's size when the device walk began
    int miCustomFirst = -1; ///< the device list's size when the custom walk began
    int miWalkHandled = 0;  ///< leaves of the current device-walk batch
};
