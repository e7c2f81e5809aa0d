// kstd::tHash: a hash map with a fixed number of buckets, for small string tables such as a
// node's free definitions; a missing key read through operator[] is added.
#pragma once

#include <array>
#include <forward_list>
#include <utility>

namespace kstd {

/// Bucket count and hash of keys that are arrays of integral elements (kucs::cString,
/// kstd::cAsciiString): FNV-1a over the element values.
template <unsigned int Buckets> struct tArrayHashTraits {
    static_assert(Buckets > 0, "a hash needs at least one bucket");
    static constexpr unsigned int cBuckets = Buckets;

    template <class Key> [[nodiscard]] static unsigned int hash(const Key& key) {
        unsigned int h = 2166136261u;
        for (unsigned int i = 0; i < key.length(); ++i) {
            h ^= static_cast<unsigned int>(key[i]);
            h *= 16777619u;
        }
        return h;
    }
};

/// Map from Key to Value in Traits::cBuckets buckets, each a list of (key, value) pairs.
/// Owns its pairs. References to values stay valid until the hash is destroyed (entries are
/// never removed). Cost: O(1 + entries / buckets) per lookup.
template <class Key, class Value, class Traits = tArrayHashTraits<256>> class tHash {
public:
    tHash() = default;
    tHash(const tHash&) = default;
    tHash& operator=(const tHash&) = default;

    /// The value of key; a missing key is added with a default-constructed (empty) value.
    Value& operator[](const Key& key) {
        auto& bucket = mBuckets[Traits::hash(key) % Traits::cBuckets];
        for (auto& entry : bucket) {
            if (entry.first == key)
                return entry.second;
        }
        bucket.emplace_front(key, Value());
        ++mSize;
        return bucket.front().second;
    }
    /// Number of keys.
    [[nodiscard]] unsigned int size() const noexcept { return mSize; }

private:
    std::array<std::forward_list<std::pair<Key, Value>>, Traits::cBuckets> mBuckets;
    unsigned int mSize = 0;
};

} // namespace kstd
