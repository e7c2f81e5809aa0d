// ksa::cLabeledTypeMissmatchException: a type mismatch found by a reader, naming the last
// label it passed before the failing value.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/ctypemissmatchexception.h"

namespace ksa {

/// Type mismatch with the last label read before the failing value. Copies carry the same
/// types, label and message.
class cLabeledTypeMissmatchException : public kstd::cTypeMissmatchException {
public:
    /// "Type mismatch: Expecting type "<expected>" but got object of type "<assigned>" - last
    /// label was "<lastLabel>"!".
    cLabeledTypeMissmatchException(const kstd::cAsciiString& assignedType,
                                   const kstd::cAsciiString& expectedType,
                                   const kstd::cAsciiString& lastLabel);
    cLabeledTypeMissmatchException(const cLabeledTypeMissmatchException& other);
    /// Copy and swap.
    cLabeledTypeMissmatchException& operator=(const cLabeledTypeMissmatchException& other);
    ~cLabeledTypeMissmatchException() override;

    /// Exchanges all members.
    void swap(cLabeledTypeMissmatchException& other) noexcept;

    [[nodiscard]] kstd::cAbstractException* createObject() const override;
    /// "cLabeledTypeMissmatchException".
    [[nodiscard]] kstd::cAsciiString typeName() const override;

    [[nodiscard]] const kstd::cAsciiString& lastLabel() const noexcept { return mLastLabel; }

private:
    kstd::cAsciiString mLastLabel;
};

} // namespace ksa
