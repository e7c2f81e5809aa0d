// ksl::cArrayObject: the dynamic array value: its own array type instance, the element
// type, the dimension, the element template and the elements.
#pragma once

#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitarray.h"

#include <vector>

namespace ksl {

/// An array of shared element objects in index order. Owns its type instance and its
/// elements (shared handles); the template is shared with copies of the array. The element
/// list is a std::vector: growth is geometric, so n appends cost O(n). Every operation
/// leaves the array unchanged when it throws.
class cArrayObject : public cAbstractObject {
public:
    using tElements = std::vector<kstd::tSharedObject<cAbstractObject>>;

    /// No elements; takes the template's name and makes the template a temporary.
    cArrayObject(cTypeManager& typeMgr, const kstd::tSharedObject<cAbstractObject>& templateObject,
                 const cAbstractType& elementType, unsigned int dimension);
    ~cArrayObject() override;

    /// A copy with fresh copies of every element (the template stays shared).
    [[nodiscard]] cAbstractObject* createCopy() const override;
    /// The same, not const, nor are its elements.
    [[nodiscard]] cAbstractObject* createTmpCopy() const override;
    /// The element's own handle, const when the array is; runtime error 1409 for an index
    /// that is no int or uint, 1410 or 1411 for one outside the array (compared unsigned).
    kstd::tSharedObject<cAbstractObject>
    getIndexed(kstd::tSharedObject<cAbstractObject>& index) override;
    /// Internal error: an array holds no payload.
    void setVarData(const tVarData& data) override;
    [[nodiscard]] tVarData& varData() override;
    [[nodiscard]] const tVarData& varData() const override;
    [[nodiscard]] cAbstractType& type() override { return mType; }
    [[nodiscard]] const cAbstractType& type() const override { return mType; }
    /// False.
    [[nodiscard]] bool isTrue() const override;
    /// "Array".
    [[nodiscard]] kstd::cAsciiString toString() const override;
    [[nodiscard]] cArrayObject& builtInArrayType() override { return *this; }
    [[nodiscard]] const cArrayObject& builtInArrayType() const override { return *this; }

    /// The element type; the dimension through dimension.
    const cAbstractType& arrayInfo(unsigned int& dimension) const;
    [[nodiscard]] kstd::tSharedObject<cAbstractObject> managedTypeObject() const {
        return mTemplate;
    }
    [[nodiscard]] tElements& objects() noexcept { return mElements; }
    [[nodiscard]] const tElements& objects() const noexcept { return mElements; }
    /// n fresh copies of the template replace all elements; runtime error 1604 beyond the
    /// array size limit (cTypeManager::limits).
    void setSize(unsigned int n);
    /// Runtime error 1604 when the array would hold more than the limit with n more elements.
    void checkGrowth(std::size_t n) const;
    /// An element is const exactly when its array is: element (a new element of this array)
    /// and, for an array, its elements in turn take this array's const flag.
    void adopt(cAbstractObject& element) const;
    /// Removes the element at index; out-of-range error ("tArray", "remove") at or beyond
    /// the end.
    void remove(unsigned int index);
    /// target's elements become fresh copies of this array's.
    void copyTo(cArrayObject& target) const;
    /// Converts object to the template's type (cTypeManager::convertObject); true when the
    /// handle was replaced.
    bool convertToManaged(kstd::tSharedObject<cAbstractObject>& object) const;
    /// Each element serialized with its index.
    void flatSerialize(ksa::cAbstractSerializer& out, int flags) const;
    /// Elements read until the end of the context replace the elements.
    void flatDeserialize(ksa::cAbstractDeserializer& in, int flags);

private:
    cArrayObject(const cArrayObject& other);

    cBITArray mType;
    const cAbstractType* mpElementType;
    unsigned int miDimension;
    kstd::tSharedObject<cAbstractObject> mTemplate;
    tElements mElements;
};

} // namespace ksl
