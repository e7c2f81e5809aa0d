// Byte arrays through the serializers.
#include "kov_core/std/bytearrayserialization.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

namespace kstd {

namespace {
using tByteArray = tArray<char, tArrayByteLevelTraits<char>>;

/// The largest grow step a loaded array gets: the largest the system gives its own arrays
/// (256 KiB sectors). A larger stored step would make the next append allocate up to 2 GiB.
constexpr unsigned int cMaxLoadedGrowStep = 18;

} // namespace

ksa::cAbstractSerializer& operator>>(const tByteArray& array, ksa::cAbstractSerializer& s) {
    const bool empty = array.empty();
    const char* bytes = empty ? nullptr : array.data(true);
    const unsigned int size = empty ? 0 : array.size();
    if (s.noLabelsPreferred()) {
        s.store(array.growStep());
        s.storeBlock(bytes, size);
    } else {
        s.newLabel("Grow").store(array.growStep());
        s.newLabel("Data").storeBlock(bytes, size);
    }
    return s;
}

ksa::cAbstractDeserializer& operator<<(tByteArray& array, ksa::cAbstractDeserializer& d) {
    const bool noLabels = d.noLabelsPreferred();
    unsigned int grow = 0;
    if (noLabels)
        d.load(grow);
    else
        d.findLabel("Grow").load(grow);
    tByteArray fresh(0);
    fresh.setGrowStep(grow < cMaxLoadedGrowStep ? grow : cMaxLoadedGrowStep);
    if (noLabels)
        d.loadBlock(fresh);
    else
        d.findLabel("Data").loadBlock(fresh);
    array.swap(fresh);
    return d;
}

} // namespace kstd
