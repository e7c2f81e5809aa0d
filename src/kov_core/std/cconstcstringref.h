// kstd::cConstCStringRef: a read-only array proxy over an existing C text, which it neither
// copies nor frees, so views, searches and comparisons can run on the text in place.
#pragma once

#include "kov_core/std/tabstractarrayproxy.h"

namespace kstd {

/// Read-only proxy over characters owned elsewhere; valid only as long as they are.
/// Preferred block size 0, physical proxy itself. Range errors name "cConstCStringRef".
class cConstCStringRef : public tAbstractConstArrayProxy<char> {
public:
    /// The bytes before the first 0 byte of p; asserts "mpCStyleStringRef != 0".
    explicit cConstCStringRef(const char* p);
    /// n characters from p, not necessarily 0-terminated; asserts "mpCStyleStringRef != 0".
    cConstCStringRef(const char* p, unsigned int n);
    cConstCStringRef(const cConstCStringRef&) = default;
    cConstCStringRef& operator=(const cConstCStringRef&) = default;
    ~cConstCStringRef() override = default;

    [[nodiscard]] unsigned int length() const noexcept { return miLength; }
    /// Character i; asserts "i < miLength".
    [[nodiscard]] char operator[](unsigned int i) const;

    /// Character i; asserts "i < miLength".
    [[nodiscard]] const char& proxyAt(unsigned int i) const override;
    [[nodiscard]] unsigned int proxyLength() const override { return miLength; }
    /// Range check ("copyPartTo"), then copies n characters from pos.
    void proxyCopyPartTo(char* dst, unsigned int pos, unsigned int n) const override;
    /// Range check ("provideData"), then a pointer to the referenced character pos.
    [[nodiscard]] const char* proxyProvideData(unsigned int pos, unsigned int n) const override;
    [[nodiscard]] unsigned int proxyPreferredBlockSize() const override { return 0; }
    [[nodiscard]] const tAbstractConstArrayProxy<char>*
    constProxyPhysical(unsigned int& offset) const override {
        offset = 0;
        return this;
    }

private:
    const char* mpCStyleStringRef;
    unsigned int miLength;
};

} // namespace kstd
