// cCmdLine::cParameterTable: the 256-bucket table of parameters by long name.
#include "kcl/libkcl/ccmdline.h"

using cParameterTable = cCmdLine::cParameterTable;

namespace {

/// Characters of a key that take part in its hash.
constexpr unsigned int cHashedLength = 1024;

} // namespace

cParameterTable::cParameterTable(const cParameterTable& other) {
    // In global insertion order, which keeps the order inside every bucket.
    for (const cEntry& entry : other.mEntries)
        insert(entry.key, entry.parameter);
}

unsigned int cParameterTable::bucketOf(const kucs::cString& key) noexcept {
    const unsigned int n = key.length() < cHashedLength ? key.length() : cHashedLength;
    unsigned int hash = 5381;
    for (unsigned int i = 0; i < n; ++i)
        hash = hash * 33 + key[i];
    return hash % cBuckets;
}

cParameterTable::cEntry* cParameterTable::findEntry(const kucs::cString& key) const noexcept {
    const kstd::tVector<cEntry*>& entries = mBuckets[bucketOf(key)];
    for (unsigned int i = 0; i < entries.size(); ++i) {
        if (entries[i]->key == key)
            return entries[i];
    }
    return nullptr;
}

cCmdLine::cParameter* cParameterTable::find(const kucs::cString& key) noexcept {
    cEntry* const entry = findEntry(key);
    return entry != nullptr ? &entry->parameter : nullptr;
}

const cCmdLine::cParameter* cParameterTable::find(const kucs::cString& key) const noexcept {
    const cEntry* const entry = findEntry(key);
    return entry != nullptr ? &entry->parameter : nullptr;
}

cCmdLine::cParameter& cParameterTable::operator[](const kucs::cString& key) {
    if (cEntry* const entry = findEntry(key))
        return entry->parameter;
    return insert(key, cParameter()).parameter;
}

const kucs::cString* cParameterTable::keyOf(const cParameter* p) const noexcept {
    for (const cEntry& entry : mEntries) {
        if (&entry.parameter == p)
            return &entry.key;
    }
    return nullptr;
}

cParameterTable::cEntry& cParameterTable::insert(const kucs::cString& key,
                                                 const cParameter& parameter) {
    cEntry& entry = mEntries.insert(mEntries.end(), cEntry{key, parameter});
    try {
        mBuckets[bucketOf(key)].append(&entry);
    } catch (...) {
        mEntries.erase(mEntries.last());
        throw;
    }
    ++mSize;
    return entry;
}
