// Lookup sites: name keys made once per compiled item.
#include "kov_sl/core/clookupsite.h"

namespace ksl {

namespace {

std::string bytesCopy(const kstd::tConstArrayRef<char>& name) {
    std::string storage;
    return std::string(cNameKey::bytesOf(name, storage));
}

} // namespace

cLookupSite::cLookupSite(const kstd::tConstArrayRef<char>& name)
    : mText(bytesCopy(name)), mKey(std::string_view(mText)) {}

void cLookupSites::attach(cExpressionCompiler::tSequence& sequence,
                          const std::vector<std::uint32_t>& rewritten) {
    using cRPNItem = cExpressionCompiler::cRPNItem;
    mSites.clear();
    for (const std::uint32_t i : rewritten) {
        cRPNItem& item = sequence.rat(i);
        if (item.miItemType != cRPNItem::itVariable && item.miItemType != cRPNItem::itCallFrame &&
            item.miItemType != cRPNItem::itNewObject) {
            item.mpSite = nullptr;
            continue;
        }
        mSites.push_back(std::make_unique<cLookupSite>(item.mName));
        item.mpSite = mSites.back().get();
    }
}

} // namespace ksl
