// The array proxy interface: anything that presents a run of elements as an array
// (arrays, views, strings, files, external C texts), read-only or read-write.
#pragma once

namespace kstd {

/// Read access to a run of elements held somewhere (in memory, in a file's block cache).
/// Positions and counts are elements of the proxy's own range [0, proxyLength()).
template <class T> class tAbstractConstArrayProxy {
public:
    virtual ~tAbstractConstArrayProxy() = default;

    /// Element i; an index outside the range throws or fails an assertion.
    [[nodiscard]] virtual const T& proxyAt(unsigned int i) const = 0;
    /// Number of elements.
    [[nodiscard]] virtual unsigned int proxyLength() const = 0;
    /// Copies elements [pos, pos + n) into dst; the range is checked.
    virtual void proxyCopyPartTo(T* dst, unsigned int pos, unsigned int n) const = 0;
    /// Read-only pointer to the n contiguous elements from pos, valid until the next call on
    /// the proxy; the range is checked. Ask for at most proxyPreferredBlockSize() elements
    /// at once when that is not 0.
    [[nodiscard]] virtual const T* proxyProvideData(unsigned int pos, unsigned int n) const = 0;
    /// Largest piece proxyProvideData should be asked for; 0: no limit (all in memory).
    [[nodiscard]] virtual unsigned int proxyPreferredBlockSize() const = 0;
    /// The proxy that really holds the elements; offset receives the position of this
    /// proxy's element 0 inside it. A proxy holding its own elements returns itself and 0.
    [[nodiscard]] virtual const tAbstractConstArrayProxy<T>*
    constProxyPhysical(unsigned int& offset) const = 0;

    /// Size of one element in bytes.
    [[nodiscard]] unsigned int elementSize() const noexcept { return sizeof(T); }

protected:
    tAbstractConstArrayProxy() = default;
    tAbstractConstArrayProxy(const tAbstractConstArrayProxy&) = default;
    tAbstractConstArrayProxy& operator=(const tAbstractConstArrayProxy&) = default;
};

/// Read and write access to a run of elements.
template <class T> class tAbstractArrayProxy : public tAbstractConstArrayProxy<T> {
public:
    using tAbstractConstArrayProxy<T>::proxyAt;

    /// Writable element i; an index outside the range throws or fails an assertion.
    [[nodiscard]] virtual T& proxyAt(unsigned int i) = 0;
    /// Pointer to n writable contiguous elements from pos, or null when the proxy gives no
    /// direct write access (then use proxyPatchData). The default returns null.
    [[nodiscard]] virtual T* proxyProvideWriteableData(unsigned int pos, unsigned int n);
    /// Overwrites elements [pos, pos + n) with the n elements at src; the range is checked.
    virtual void proxyPatchData(unsigned int pos, unsigned int n, const T* src) = 0;
    /// Makes the proxy n elements long; what the elements hold is the implementation's rule.
    virtual void proxySetSize(unsigned int n) = 0;
    /// Inserts n elements from src before element pos; pos may equal the length (append).
    virtual void proxyInsert(unsigned int pos, const T* src, unsigned int n) = 0;
    /// Inserts n elements of undefined value before element pos.
    virtual void proxyInsertDefaultObjects(unsigned int pos, unsigned int n) = 0;
    /// Removes elements [pos, pos + n).
    virtual void proxyErase(unsigned int pos, unsigned int n) = 0;
    /// Writable form of constProxyPhysical.
    [[nodiscard]] virtual tAbstractArrayProxy<T>* proxyPhysical(unsigned int& offset) = 0;

protected:
    tAbstractArrayProxy() = default;
    tAbstractArrayProxy(const tAbstractArrayProxy&) = default;
    tAbstractArrayProxy& operator=(const tAbstractArrayProxy&) = default;
};

template <class T>
T* tAbstractArrayProxy<T>::proxyProvideWriteableData(unsigned int, unsigned int) {
    return nullptr;
}

extern template class tAbstractConstArrayProxy<char>;
extern template class tAbstractConstArrayProxy<unsigned short>;
extern template class tAbstractConstArrayProxy<unsigned int>;
extern template class tAbstractArrayProxy<char>;
extern template class tAbstractArrayProxy<unsigned short>;
extern template class tAbstractArrayProxy<unsigned int>;

} // namespace kstd
