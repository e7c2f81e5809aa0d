// ksa::tVSAValueElement: the value part shared by the leaf elements of the value tree.
#pragma once

#include "serialization_dom/cvsatreeelement.h"

#include <utility>

namespace ksa {

/// A leaf element holding one value of type T (a copy, owned). The classes derived from it
/// add the type name, the writing and their class query.
template <class T> class tVSAValueElement : public cVSATreeElement {
public:
    /// The value held.
    [[nodiscard]] const T& value() const noexcept { return mValue; }
    /// Replaces the value; strong guarantee as T's assignment gives it.
    void setValue(const T& value) { mValue = value; }
    /// Exchanges the value with other without copying (for T with a swap member).
    void swapValue(T& other) noexcept { mValue.swap(other); }

protected:
    explicit tVSAValueElement(const T& value) : mValue(value) {}
    /// The value built in place from arg (no intermediate copy).
    template <class A> tVSAValueElement(std::in_place_t, A&& arg) : mValue(std::forward<A>(arg)) {}
    tVSAValueElement(const tVSAValueElement&) = default;
    tVSAValueElement& operator=(const tVSAValueElement&) = default;
    ~tVSAValueElement() override = default;

private:
    T mValue;
};

} // namespace ksa
