// The translation table: hash places, lookup, the serialized form and the statistics
// printout.
#include "kov_core/ucs/clitrtable.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/ucs/climessage.h"

#include <memory>

namespace kucs {

namespace {

constexpr const char* cLITrTableModule = "kov_core/ucs/clitrtable";
constexpr const char* cTypeName = "unknown";

/// Grows v with null places until it has place i.
template <class V> void providePlace(V& v, unsigned int i) {
    if (v.size() <= i)
        v.resize(i + 1);
}

/// Counters of the statistics walk.
struct cCounts {
    unsigned int unusedH1 = 0;
    unsigned int usedH1 = 0;
    unsigned int unusedH2 = 0;
    unsigned int usedH2 = 0;
    unsigned int translations = 0;
    unsigned int nonEmptyLists = 0;
    unsigned int collisions = 0;
};

/// used * 100 / (unused + used), 0 without places.
unsigned int percentUsed(unsigned int unused, unsigned int used) {
    const std::uint64_t all = std::uint64_t(unused) + used;
    return all == 0 ? 0u : static_cast<unsigned int>(std::uint64_t(used) * 100u / all);
}

} // namespace

cLITrTable::cLITrTable() { mFirstLevel.setGuardMode(tFirstLevel::DeleteObject); }

cLITrTable::~cLITrTable() = default;

unsigned int cLITrTable::h1(const kstd::cAsciiString& key) noexcept {
    return key.length() % cH1Places;
}

unsigned int cLITrTable::h2(const kstd::cAsciiString& key) noexcept {
    const unsigned int n = key.length();
    if (n == 0)
        return 0;
    // Bytes taken unsigned: a key byte above 127 must not give a negative sum.
    const auto* bytes = reinterpret_cast<const unsigned char*>(key.c_str());
    return (static_cast<unsigned int>(bytes[0]) + static_cast<unsigned int>(bytes[n / 2])) %
           cH2Places;
}

void cLITrTable::addTranslation(const kstd::cAsciiString& key, const cString& text) {
    const unsigned int i = h1(key);
    providePlace(mFirstLevel, i);
    if (mFirstLevel[i] == nullptr) {
        std::unique_ptr<tSecondLevel> fresh(new tSecondLevel);
        fresh->setGuardMode(tSecondLevel::DeleteObject);
        mFirstLevel[i] = fresh.release();
    }
    tSecondLevel& second = *mFirstLevel[i];
    const unsigned int j = h2(key);
    providePlace(second, j);
    if (second[j] == nullptr) {
        std::unique_ptr<tItemList> fresh(new tItemList);
        fresh->setGuardMode(tItemList::DeleteObject);
        second[j] = fresh.release();
    }
    tItemList& list = *second[j];
    (void)list.guardedInsert(list.end(), kstd::tAutoPtr<cLITrItem>(new cLITrItem(key, text)));
}

cLITrItem* cLITrTable::hasTranslation(const kstd::cAsciiString& key) const {
    const unsigned int i = h1(key);
    if (i >= mFirstLevel.size() || mFirstLevel[i] == nullptr)
        return nullptr;
    const tSecondLevel& second = *mFirstLevel[i];
    const unsigned int j = h2(key);
    if (j >= second.size() || second[j] == nullptr)
        return nullptr;
    const tItemList& list = *second[j];
    for (cLITrItem* item : list) {
        if (item != nullptr && item->key == key)
            return item;
    }
    return nullptr;
}

bool cLITrTable::translation(const cLIMessage& message, cString& out) const {
    if (const cLITrItem* item = hasTranslation(message.key())) {
        message.translate(item->text, out);
        return true;
    }
    message.untranslated(out);
    return false;
}

void cLITrTable::clear() { mFirstLevel.clear(); }

void cLITrTable::swap(cLITrTable& other) noexcept {
    mFirstLevel.swapWithOwnership(other.mFirstLevel);
}

ksa::cAbstractSerializer& cLITrTable::operator>>(ksa::cAbstractSerializer& s) const {
    ksa::cContext table(s.newContext(cTypeName));
    for (unsigned int i = 0; i < mFirstLevel.size(); ++i) {
        const tSecondLevel* second = mFirstLevel[i];
        s.store(second == nullptr);
        if (second == nullptr)
            continue;
        s.newLabel("Hash-Part");
        ksa::cContext secondContext(s.newContext(cTypeName));
        for (unsigned int j = 0; j < second->size(); ++j) {
            const tItemList* list = (*second)[j];
            s.store(list == nullptr);
            if (list == nullptr)
                continue;
            s.newLabel("Hash");
            ksa::cContext listContext(s.newContext(nullptr));
            for (const cLITrItem* item : *list) {
                if (item == nullptr)
                    continue;
                s.newLabel("Translation");
                ksa::cContext itemContext(s.newContext(nullptr));
                s.store(item->key);
                s.store(item->text);
                itemContext.release();
            }
            listContext.release();
        }
        secondContext.release();
    }
    table.release();
    return s;
}

ksa::cAbstractDeserializer& cLITrTable::operator<<(ksa::cAbstractDeserializer& d) {
    clear();
    tFirstLevel first;
    first.setGuardMode(tFirstLevel::DeleteObject);
    ksa::cContext table(d.getContext(nullptr));
    while (!d.eoc()) {
        bool unused = true;
        d.load(unused);
        if (unused) {
            first.append(nullptr);
            continue;
        }
        std::unique_ptr<tSecondLevel> second(new tSecondLevel);
        second->setGuardMode(tSecondLevel::DeleteObject);
        ksa::cContext secondContext(d.getContext(nullptr));
        while (!d.eoc()) {
            bool unusedList = true;
            d.load(unusedList);
            if (unusedList) {
                second->append(nullptr);
                continue;
            }
            std::unique_ptr<tItemList> list(new tItemList);
            list->setGuardMode(tItemList::DeleteObject);
            ksa::cContext listContext(d.getContext(nullptr));
            while (!d.eoc()) {
                kstd::cAsciiString key;
                cString text;
                ksa::cContext itemContext(d.getContext(nullptr));
                d.load(key);
                d.load(text);
                itemContext.release();
                (void)list->guardedInsert(list->end(),
                                          kstd::tAutoPtr<cLITrItem>(new cLITrItem(key, text)));
            }
            listContext.release();
            second->append(list.get());
            (void)list.release();
        }
        secondContext.release();
        first.append(second.get());
        (void)second.release();
    }
    table.release();
    mFirstLevel.swapWithOwnership(first);
    return d;
}

void cLITrTable::printStatistics() const {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    cCounts counts;
    for (unsigned int i = 0; i < mFirstLevel.size(); ++i) {
        const tSecondLevel* second = mFirstLevel[i];
        if (second == nullptr) {
            ++counts.unusedH1;
            continue;
        }
        ++counts.usedH1;
        for (unsigned int j = 0; j < second->size(); ++j) {
            const tItemList* list = (*second)[j];
            if (list == nullptr) {
                ++counts.unusedH2;
                continue;
            }
            ++counts.usedH2;
            unsigned int items = 0;
            const cLITrItem* firstItem = nullptr;
            for (const cLITrItem* item : *list) {
                if (item == nullptr)
                    continue;
                if (firstItem == nullptr)
                    firstItem = item;
                ++items;
                const kp::cLocker::cLock lock(out.mutex().lock());
                out.debugMessage(cLITrTableModule, __LINE__)
                    << "Item: " << item->key << "\n"
                    << kpi::cAbstractOut::clearDebugMessage();
            }
            if (items == 0) {
                const kp::cLocker::cLock lock(out.mutex().lock());
                out.debugMessage(cLITrTableModule, __LINE__)
                    << "Warning: "
                    << "Unused list detected: " << i << "/" << j << "\n"
                    << kpi::cAbstractOut::clearDebugMessage();
                continue;
            }
            ++counts.nonEmptyLists;
            counts.translations += items;
            if (items > 1) {
                ++counts.collisions;
                const kp::cLocker::cLock lock(out.mutex().lock());
                out.debugMessage(cLITrTableModule, __LINE__)
                    << "Warning: "
                    << "List at /" << i << "/" << j << " contains collisions (" << items
                    << " translations)"
                    << "\n"
                    << kpi::cAbstractOut::clearDebugMessage();
                out.debugMessage(cLITrTableModule, __LINE__)
                    << "         * First key is \"" << firstItem->key << "\""
                    << "\n"
                    << kpi::cAbstractOut::clearDebugMessage();
            }
        }
    }
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cLITrTableModule, __LINE__)
        << "Number of translations  : " << counts.translations << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
    out.debugMessage(cLITrTableModule, __LINE__)
        << "h1-places               : " << counts.unusedH1 << " unused / " << counts.usedH1
        << " used (" << percentUsed(counts.unusedH1, counts.usedH1) << "%)"
        << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
    out.debugMessage(cLITrTableModule, __LINE__)
        << "h2-places               : " << counts.unusedH2 << " unused / " << counts.usedH2
        << " used (" << percentUsed(counts.unusedH2, counts.usedH2) << "%)"
        << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
    out.debugMessage(cLITrTableModule, __LINE__)
        << "Number of used lists    : " << counts.nonEmptyLists << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
    out.debugMessage(cLITrTableModule, __LINE__)
        << "Number of collisions    : " << counts.collisions << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
}

} // namespace kucs
