// ksa::tVSAValueElement: the value part shared by the leaf elements of the value tree.
#pragma once

#include "serialization_dom/cvsatreeelement.h"

namespace ksa {

/// A leaf element holding one value of type T (a copy, owned). The classes derived from it
/// add the type name, the writing and their class query.
template <class T> class tVSAValueElement : public cVSATreeElement {
public:
    /// The value held.
    [[nodiscard]] const T& value() const noexcept { return mValue; }
    /// Replaces the value; strong guarantee as T's assignment gives it.
    void setValue(const T& value) { mValue = value; }

protected:
    explicit tVSAValueElement(const T& value) : mValue(value) {}
    tVSAValueElement(const tVSAValueElement&) = default;
    tVSAValueElement& operator=(const tVSAValueElement&) = default;
    ~tVSAValueElement() override = default;

private:
    T mValue;
};

} // namespace ksa
