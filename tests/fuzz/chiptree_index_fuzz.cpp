// libFuzzer target: arbitrary bytes as a chip database index file. The reader takes a file or
// refuses it with a framework exception; a file it takes must give devices (every leaf's path
// makes a record), sort lists that end within the device count, siblings for every device,
// insertion of one more device, and a write that reads back to the same bytes. Pruning then
// empties the tree.
#include "kov_core/std/cabstractexception.h"
#include "mod_lcchiptree/ccfgdevtree.h"
#include "mod_lcchiptree/cdevicelist.h"
#include "silentdebugout.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

struct cWalk {
    cDeviceList* devices;
};

bool addDevice(std::string_view path, const cCfgDevTree::cFileStc& leaf, void* user) {
    cDeviceList& devices = *static_cast<cWalk*>(user)->devices;
    const int d = devices.addDefinitionFile(path, -1, false);
    if (leaf.links() == nullptr)
        __builtin_trap(); // a leaf without links was taken
    devices.setSortLinks(d, *leaf.links());
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = (kovfuzz::silenceDebugOutput(), true);
    static_cast<void>(silenced);
    cCfgDevTree tree;
    try {
        tree.loadBytes(std::vector<char>(data, data + size));
    } catch (const kstd::cAbstractException&) {
        return 0;
    }
    cDeviceList devices;
    cWalk walk{&devices};
    while (tree.walk(&addDevice, &walk, false)) {
    }
    devices.setFirstLast(tree.firstLast());
    for (int order = -1; order <= 5; ++order) {
        int steps = 0;
        for (int d = devices.firstOf(order); d >= 0 && d < devices.count();
             d = devices.nextOf(d, order)) {
            if (++steps > devices.count())
                __builtin_trap(); // a list longer than the devices
            std::int32_t next[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
            unsigned int levels = 10;
            devices.siblings(d, order, levels, next);
        }
    }
    const std::vector<char> written = tree.saveBytes();
    cCfgDevTree again;
    again.loadBytes(written); // throws (and so fails) when the own output is refused
    if (again.saveBytes() != written)
        __builtin_trap();
    devices.addDefinitionFile("db/mnFuzz.fmF/dnNew.pkP.mdM.edVORTA/ev1,V4.cfg", -1, false);
    devices.insertSortedFrom(devices.count() - 1);
    if (tree.pruneUnseen() < 1 || !tree.empty())
        __builtin_trap();
    return 0;
}
