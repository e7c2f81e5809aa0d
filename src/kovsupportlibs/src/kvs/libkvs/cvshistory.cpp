// cVSHistory: the version calculation with its consistency checks, the walks to a given
// version, time stamp disambiguation and the history record.
#include "kvs/libkvs/cvshistory.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cruntimeexception.h"
#include "kvs/libkvs/cvsexceptions.h"

cVSHistory::cVSHistory() : mLatestTime(mStartTime) {}

cVSItem& cVSHistory::addItem(const cVSItem& item) { return mItems.insert(mItems.end(), item); }

const cVSVersion& cVSHistory::calcVersion() {
    // From scratch, so that a second call gives the same result instead of counting every
    // item twice and finding every closed item closed already.
    mInfo.reset();
    mVersion.clear();
    for (cVSItem& item : mItems)
        item.resetCalculation();

    for (cVSItem& item : mItems) {
        ++mInfo.mItems;
        if (item.isNew()) {
            ++mInfo.mNewItems;
            if (item.type() == cVSItem::B)
                ++mInfo.mNewBugs;
            else if (item.type() == cVSItem::S)
                ++mInfo.mNewBugFixes;
        }
        if (item.type() == cVSItem::F) {
            ++mInfo.mFeatures;
            if (item.isNew())
                ++mInfo.mNewFeatures;
        }

        try {
            mVersion.applyItem(item);
        } catch (const kstd::cRuntimeException& e) {
            cVSExceptions::throwItemFailed(item, e);
        }
        item.setVersion(mVersion);

        const kstd::cAsciiString ref = item.hasRefID();
        cVSItem* target = nullptr;
        if (!ref.empty()) {
            target = tryFindItemByTS(ref);
            if (target == nullptr)
                cVSExceptions::throwReferencedItemNotFound(item, ref);
        }
        if (item.type() != cVSItem::R && item.type() != cVSItem::S)
            continue;
        if (target == nullptr)
            cVSExceptions::throwMissingReference(item);
        if (item.type() == cVSItem::R && target->type() != cVSItem::F)
            cVSExceptions::throwOnlyFeaturesRemovable(item, target->typeString());
        if (item.type() == cVSItem::S && target->type() != cVSItem::B)
            cVSExceptions::throwBugfixOnNonBug(item, target->typeString());
        if (target->isRemoved()) {
            if (target->type() == cVSItem::F)
                cVSExceptions::throwFeatureRemovedTwice(item);
            cVSExceptions::throwBugClosedTwice(item);
        }
        target->setRemoved(mVersion);
    }

    bool first = true;
    for (const cVSItem& item : mItems) {
        if (first || item.ts() < mStartTime)
            mStartTime = item.ts();
        if (first || item.ts() > mLatestTime)
            mLatestTime = item.ts();
        first = false;
        if (item.type() == cVSItem::B && !item.isRemoved())
            ++mInfo.mOpenBugs;
    }
    return mVersion;
}

cVSItem* cVSHistory::tryFindItemByTS(const kstd::cAsciiString& ts) {
    for (cVSItem& item : mItems) {
        if (item.tsID() == ts)
            return &item;
    }
    return nullptr;
}

cVSVersion cVSHistory::diffToVersion(const cVSVersion& v, kstd::tList<cVSItem>& items) const {
    cVSVersion running;
    cVSVersion result;
    kstd::tList<const cVSItem*> before;
    bool reached = false;
    for (const cVSItem& item : mItems) {
        running.applyItem(item);
        if (running >= v) {
            result = running;
            reached = true;
            break;
        }
        before.insert(before.end(), &item);
    }
    if (!reached)
        return result;
    for (const cVSItem& item : mItems) {
        bool remembered = false;
        for (const cVSItem* earlier : before) {
            if (*earlier == item) {
                remembered = true;
                break;
            }
        }
        if (!remembered)
            items.insert(items.end(), item);
    }
    return result;
}

cVSVersion cVSHistory::getVersion(const cVSVersion& v, kstd::tList<cVSItem>& items) const {
    cVSVersion running;
    cVSVersion result;
    kstd::tList<cVSItem> applied;
    for (const cVSItem& item : mItems) {
        running.applyItem(item);
        if (running > v)
            break;
        result = running;
        applied.insert(applied.end(), item);
        if (running == v)
            break;
    }
    items.take(items.end(), applied);
    return result;
}

unsigned int cVSHistory::assureUnambiguousness() {
    kstd::tList<const cVSItem*> handled;
    unsigned int count = 0;
    for (cVSItem& item : mItems) {
        if (!item.isNew())
            continue;
        bool moved = true;
        while (moved) {
            moved = false;
            for (const cVSItem* earlier : handled) {
                if (item.conflictsWith(*earlier)) {
                    item.incTS();
                    moved = true;
                    break;
                }
            }
        }
        handled.insert(handled.end(), &item);
        ++count;
    }
    return count;
}

void cVSHistory::swap(cVSHistory& other) noexcept {
    mItems.swap(other.mItems);
    mVersion.swap(other.mVersion);
}

ksa::cAbstractSerializer& cVSHistory::store(ksa::cAbstractSerializer& s, unsigned int flags) const {
    if ((flags & cStoreTags) != 0) {
        s.newLabel(kstd::cAsciiString("Tags"));
        ksa::cContext tags(s.newContext(nullptr));
        for (const cVSItem& item : mItems) {
            ksa::cContext entry(s.newContext(nullptr));
            item.store(s, flags);
            entry.release();
        }
        tags.release();
    }
    if ((flags & cStoreInfo) != 0) {
        s.newLabel(kstd::cAsciiString("Info"));
        ksa::cContext info(s.newContext(nullptr));
        mInfo.store(s);
        info.release();
    }
    return s;
}

void cVSHistory::load(ksa::cAbstractDeserializer& d, unsigned int flags) {
    if ((flags & cStoreTags) != 0) {
        d.findLabel(kstd::cAsciiString("Tags"));
        ksa::cContext tags(d.getContext(nullptr));
        while (!d.eoc()) {
            ksa::cContext entry(d.getContext(nullptr));
            addItem(cVSItem(d, flags));
            entry.release();
        }
        tags.release();
    }
    if ((flags & cStoreInfo) != 0) {
        d.findLabel(kstd::cAsciiString("Info"));
        ksa::cContext info(d.getContext(nullptr));
        mInfo.load(d);
        info.release();
    }
}
