// ksl::cArrayObject: the dynamic array value: its own array type instance, the element
// type, the dimension, the element template and the elements.
#pragma once

#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitarray.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ksl {

/// An array of shared element objects in index order. Owns its type instance and its
/// elements (shared handles); the template is shared with copies of the array. The element
/// list is a std::vector: growth is geometric, so n appends cost O(n). Every operation
/// leaves the array unchanged when it throws.
///
/// An array of plain ints or uints keeps its values packed, in words as wide as the element
/// type: an element that equals a copy of the model (the first element) apart from its value
/// is no object but a word. Indexing makes the element an object (kept while anything holds
/// it; recent ones that nothing else holds go back into words); objects() makes every
/// element an object for good, so that the element list can be used as before.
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
    /// Every element as an object (packed ones become objects for good).
    [[nodiscard]] tElements& objects();
    [[nodiscard]] const tElements& objects() const;
    /// The number of elements.
    [[nodiscard]] std::size_t size() const noexcept;
    /// The element at index (below size()): its object, or for a packed one a new object
    /// equal to it that the array does not keep.
    [[nodiscard]] kstd::tSharedObject<cAbstractObject> peek(std::size_t index) const;
    /// Moves added (new elements of this array, see adopt) to the end; the caller checked
    /// the growth.
    void append(tElements& added);
    /// Moves added into the array before index (at most size()).
    void insert(std::size_t index, tElements& added);
    /// The value of the element at index of an array of plain ints or uints: its word or its
    /// object's integer word; false for an index at or beyond size() and an element that is
    /// no plain int or uint. Makes no element an object.
    [[nodiscard]] bool integerAt(std::size_t index, std::int64_t& value) const noexcept;
    /// Sets that value as an assignment to the element would (an element object of width 64
    /// takes it, a word is replaced); old receives the value before. False, with nothing
    /// changed, where integerAt is, and for an element object of another width.
    bool setIntegerAt(std::size_t index, std::int64_t value, std::int64_t& old) noexcept;
    /// Appends what append would make of a nameless copy of source (a plain int or uint of
    /// the elements' type) holding value: a word when the copy packs (true), else that copy.
    /// The caller checked the growth.
    bool appendCopy(const cAbstractObject& source, std::int64_t value);
    /// Appends value as a word when the array is packed and the word holds it (true): what
    /// appendCopy does for a source whose copies pack, once it has packed one.
    bool appendPackedWord(std::int64_t value);
    /// Charges the elements as they are now when that stays within the limit of the values'
    /// memory and adds too little to look at the clock (true); false, with the charge
    /// unchanged, when not.
    [[nodiscard]] bool tryRecharge() const;
    /// Drops the elements from n on (n at most size()); an array left empty packs anew.
    void truncate(std::size_t n) noexcept;
    /// The elements become words.size() / wordBytes copies of model (a plain int or uint)
    /// holding the words, which hold one value each, wordBytes wide (the width of model's
    /// type in bytes: 1, 2, 4 or 8), in the byte order of the machine.
    void assignPacked(const kstd::tSharedObject<cAbstractObject>& model,
                      std::vector<std::uint8_t> words);
    /// The width in bytes of a packed word for elements like model; 0 when model is no plain
    /// int or uint.
    [[nodiscard]] static unsigned int wordBytesOf(const cAbstractObject& model) noexcept;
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
    using tHandle = kstd::tSharedObject<cAbstractObject>;

    cArrayObject(const cArrayObject& other);

    [[nodiscard]] bool packed() const noexcept { return static_cast<bool>(mModel); }
    /// Starts packing with model's kind of element; false when model is none to pack.
    bool startPacking(const cAbstractObject& model);
    /// Drops the packed form: no elements.
    void clearPacked() const noexcept;
    /// The packed elements become objects, in the element list.
    void unpack() const;
    [[nodiscard]] std::int64_t wordAt(std::size_t index) const noexcept;
    void setWordAt(std::size_t index, std::int64_t value) noexcept;
    /// Whether element may live as a word: a copy of the model apart from its value, which
    /// fits a word, const exactly when the array is.
    [[nodiscard]] bool packs(const cAbstractObject& element) const noexcept;
    /// Whether a nameless copy of source holding value, const exactly when the array is,
    /// would pack.
    [[nodiscard]] bool packsCopyOf(const cAbstractObject& source,
                                   std::int64_t value) const noexcept;
    /// Appends the word of value.
    void appendWord(std::int64_t value);
    [[nodiscard]] static unsigned int shiftOf(unsigned int wordBytes) noexcept;
    /// Whether value read back from a word is value.
    [[nodiscard]] bool fitsWord(std::int64_t value) const noexcept;
    /// The packed element at index as an object that the array keeps.
    tHandle packedElement(std::size_t index);
    /// A new object for the packed element at index.
    [[nodiscard]] tHandle materialize(std::size_t index) const;
    /// Puts element at index, as a word when it packs and nothing else holds it.
    void place(std::size_t index, tHandle& element);
    /// Calls f with every element object (packed elements have none).
    template <class F> void forEachObject(F f) const;
    /// The memory count elements hold in the array's present form (an element object's
    /// own payload is charged by the object).
    [[nodiscard]] std::uint64_t heldBytes(std::size_t count) const noexcept;
    /// Charges the elements as they are now.
    void recharge() const { mCharge.set(typeMgr(), heldBytes(size())); }

    cBITArray mType;
    const cAbstractType* mpElementType;
    unsigned int miDimension;
    kstd::tSharedObject<cAbstractObject> mTemplate;
    /// The array's share of the memory of all values.
    mutable cValueCharge mCharge;
    /// The elements, when the array is not packed.
    mutable tElements mElements;
    /// The packed form: the model (null: not packed), the words, their width, whether they
    /// are signed, the elements that are objects by index, and the ones made most recently.
    mutable tHandle mModel;
    mutable std::vector<std::uint8_t> mWords;
    mutable unsigned int miWordBytes = 0;
    /// log2 of miWordBytes.
    mutable unsigned int miWordShift = 0;
    mutable bool mbSignedWords = false;
    mutable std::unordered_map<std::size_t, tHandle> mLive;
    static constexpr unsigned int cRecent = 4;
    mutable std::size_t mRecent[cRecent] = {};
    mutable unsigned int miRecentAt = 0;
};

} // namespace ksl
