// The two traits of tArray and the array views: raw element memory (byte level) or C text
// with a 0 terminator (ASCII string); plus the byte search kstd::memmem they use.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kstd {

/// First occurrence of the needleLength bytes at needle inside the haystackLength bytes at
/// haystack, or null. A needle of length 0 matches at haystack. Boyer-Moore-Horspool over
/// unsigned bytes (shift table built per call); needles longer than 256 bytes use a
/// linear-time two-way search instead, so no input takes quadratic time. Same results.
[[nodiscard]] const char* memmem(const char* haystack, unsigned int haystackLength,
                                 const char* needle, unsigned int needleLength) noexcept;

/// memcpy of n bytes (no overlap) that copies up to 16 of them without a call: names and
/// short items, where the call and its size dispatch cost more than the copy.
[[gnu::always_inline]] inline void copyBytes(void* dst, const void* src, std::size_t n) noexcept {
    auto* const d = static_cast<char*>(dst);
    const auto* const s = static_cast<const char*>(src);
    if (n > 16) {
        std::memcpy(d, s, n);
    } else if (n >= 8) {
        // The first and the last word overlap and cover all n bytes.
        std::uint64_t head;
        std::uint64_t tail;
        std::memcpy(&head, s, 8);
        std::memcpy(&tail, s + n - 8, 8);
        std::memcpy(d, &head, 8);
        std::memcpy(d + n - 8, &tail, 8);
    } else if (n >= 4) {
        std::uint32_t head;
        std::uint32_t tail;
        std::memcpy(&head, s, 4);
        std::memcpy(&tail, s + n - 4, 4);
        std::memcpy(d, &head, 4);
        std::memcpy(d + n - 4, &tail, 4);
    } else if (n != 0) {
        // First, middle and last byte cover lengths 1 to 3.
        const char first = s[0];
        const char middle = s[n / 2];
        const char last = s[n - 1];
        d[0] = first;
        d[n / 2] = middle;
        d[n - 1] = last;
    }
}

/// A pointer to a zero-terminated sequence of T. The overloads taking one are templates
/// constrained by this, so a literal 0 selects the count or element overload instead of
/// being ambiguous with the null pointer.
template <class P, class T>
concept tZeroTerminatedPointer = std::same_as<P, const T*> || std::same_as<P, T*>;

/// Elements as raw memory: no terminator, comparison of the raw bytes in memory order
/// (16- and 32-bit elements order by their little-endian byte images), search for whole
/// elements at element positions.
template <class T> struct tArrayByteLevelTraits {
    /// Elements allocated for a pool of n.
    [[nodiscard]] static constexpr std::size_t poolElements(unsigned int n) noexcept { return n; }
    /// Nothing: raw data carries no terminator.
    static void terminate(T*, unsigned int) noexcept {}
    /// Elements before the first element equal to 0.
    [[nodiscard]] static unsigned int length(const T* p) noexcept {
        if constexpr (sizeof(T) == 1) {
            return static_cast<unsigned int>(std::strlen(reinterpret_cast<const char*>(p)));
        } else {
            unsigned int n = 0;
            while (p[n] != 0)
                ++n;
            return n;
        }
    }
    /// Block copy of n elements (no overlap).
    static void copy(T* dst, const T* src, unsigned int n) noexcept {
        copyBytes(static_cast<void*>(dst), src, std::size_t(n) * sizeof(T));
    }
    /// Overlapping block move of n elements.
    static void move(T* dst, const T* src, unsigned int n) noexcept {
        if (n != 0)
            std::memmove(static_cast<void*>(dst), src, std::size_t(n) * sizeof(T));
    }
    /// Sets n elements to e.
    static void fill(T* dst, const T& e, unsigned int n) noexcept {
        const T value = e;
        if constexpr (sizeof(T) == 1) {
            if (n != 0)
                std::memset(static_cast<void*>(dst), static_cast<unsigned char>(value), n);
        } else {
            for (unsigned int i = 0; i < n; ++i)
                dst[i] = value;
        }
    }
    /// Three-way comparison of the raw bytes of n elements; n = 0 reads nothing.
    [[nodiscard]] static int compare(const T* a, const T* b, unsigned int n) noexcept {
        return n == 0 ? 0 : std::memcmp(a, b, std::size_t(n) * sizeof(T));
    }
    /// Index (relative to buf) of the first run of the n elements at p inside the len
    /// elements at buf; found tells whether there is one (result 0 otherwise). n = 0 is
    /// never found.
    [[nodiscard]] static unsigned int search(const T* buf, unsigned int len, const T* p,
                                             unsigned int n, bool& found) noexcept {
        found = false;
        if (n == 0 || len < n)
            return 0;
        if constexpr (sizeof(T) == 1) {
            const char* hay = reinterpret_cast<const char*>(buf);
            const char* hit = n == 1 ? static_cast<const char*>(
                                           std::memchr(hay, static_cast<unsigned char>(*p), len))
                                     : kstd::memmem(hay, len, reinterpret_cast<const char*>(p), n);
            if (hit == nullptr)
                return 0;
            found = true;
            return static_cast<unsigned int>(hit - hay);
        } else {
            const unsigned int last = len - n;
            for (unsigned int i = 0; i <= last; ++i) {
                if (std::memcmp(buf + i, p, sizeof(T)) == 0 &&
                    std::memcmp(buf + i + 1, p + 1, std::size_t(n - 1) * sizeof(T)) == 0) {
                    found = true;
                    return i;
                }
            }
            return 0;
        }
    }
};

/// 8-bit C text: the pool holds a 0 terminator behind the elements, comparison follows the
/// C-string rules (unsigned characters, ends at the first 0), search compares per position.
template <class T> struct tArrayAsciiStringTraits {
    static_assert(sizeof(T) == 1, "tArrayAsciiStringTraits is for 8-bit characters only");

    /// Elements allocated for a pool of n: one more for the terminator.
    [[nodiscard]] static constexpr std::size_t poolElements(unsigned int n) noexcept {
        return std::size_t(n) + 1;
    }
    /// Writes the terminator 0 at element n.
    static void terminate(T* pool, unsigned int n) noexcept { pool[n] = 0; }
    /// Bytes before the first 0 byte.
    [[nodiscard]] static unsigned int length(const T* p) noexcept {
        return static_cast<unsigned int>(std::strlen(reinterpret_cast<const char*>(p)));
    }
    static void copy(T* dst, const T* src, unsigned int n) noexcept { copyBytes(dst, src, n); }
    static void move(T* dst, const T* src, unsigned int n) noexcept {
        if (n != 0)
            std::memmove(dst, src, n);
    }
    static void fill(T* dst, const T& e, unsigned int n) noexcept {
        if (n != 0)
            std::memset(dst, static_cast<unsigned char>(e), n);
    }
    /// C-string comparison over at most n characters.
    [[nodiscard]] static int compare(const T* a, const T* b, unsigned int n) noexcept {
        return n == 0 ? 0
                      : std::strncmp(reinterpret_cast<const char*>(a),
                                     reinterpret_cast<const char*>(b), n);
    }
    /// First i in [0, len - n] where compare(buf + i, p, n) is 0. A null buf or p, or
    /// len < n, is not found; an empty p is found at 0.
    [[nodiscard]] static unsigned int search(const T* buf, unsigned int len, const T* p,
                                             unsigned int n, bool& found) noexcept {
        found = false;
        if (buf == nullptr || p == nullptr || len < n)
            return 0;
        // compare() ends at the first 0 of p: a match needs the characters up to and
        // including that 0 to be equal, and the window of n characters to fit in buf.
        const void* zero = n == 0 ? nullptr : std::memchr(p, 0, n);
        const unsigned int m =
            zero ? static_cast<unsigned int>(static_cast<const T*>(zero) - p) + 1 : n;
        const char* hay = reinterpret_cast<const char*>(buf);
        const char* hit = kstd::memmem(hay, len - n + m, reinterpret_cast<const char*>(p), m);
        if (hit == nullptr)
            return 0;
        found = true;
        return static_cast<unsigned int>(hit - hay);
    }
};

} // namespace kstd
