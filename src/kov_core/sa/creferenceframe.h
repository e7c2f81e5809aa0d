// ksa::cReferenceFrame: an ordered list of typed references to variables that live
// elsewhere (call arguments and results, creator arguments), with a read cursor.
#pragma once

#include "kov_core/sa/ctypereference.h"
#include "kov_core/std/tptrlist.h"

namespace ksa {

/// Owns its references (never the variables). The read cursor stands on one reference or at
/// the end; nextAs<T>() takes the values out in order with a type check. Storing and loading
/// use the references in list order and neither use nor move the cursor; failures arrive as
/// the serialization or deserialization error of cSAExceptions with the cause linked. The
/// cursor stays valid while references are appended.
class cReferenceFrame {
public:
    /// Empty, cursor at the end.
    cReferenceFrame();
    /// Clones of the source's references (sharing its variables); cursor on the first.
    cReferenceFrame(const cReferenceFrame& other);
    /// As the copy constructor; the previous references go.
    cReferenceFrame& operator=(const cReferenceFrame& other);
    ~cReferenceFrame();

    /// Appends a reference to value and puts the cursor on the first reference.
    template <class T> cReferenceFrame& addRef(T& value, bool alterable, bool parameter) {
        appendReference(new cTypeReference<T>(&value, nullptr, alterable, parameter));
        mCursor = mReferences.begin();
        return *this;
    }
    /// Appends a reference to the nested frame (not copied); the cursor does not move.
    cReferenceFrame& addRef(cReferenceFrame& frame, bool alterable, bool parameter);
    /// Appends clones of other's references (other may be this frame); when other is not
    /// empty the cursor goes to the first reference.
    void append(const cReferenceFrame& other);
    /// Exchanges the references; both cursors go to their first reference.
    void swap(cReferenceFrame& other) noexcept;

    [[nodiscard]] bool empty() const noexcept { return mReferences.empty(); }
    /// Whether the cursor stands on a reference.
    [[nodiscard]] bool canRead() const;
    /// The reference under the cursor; at the end the list's out-of-bounds error.
    [[nodiscard]] cAbstractTypeReference& currentReference() const;
    /// The variable under the cursor as T, moving the cursor on. Accepts a reference of
    /// dynamic type cTypeReference<T>, or one with the same typeIdName() (made in another
    /// module); else kstd::cTypeMissmatchException (found: the reference's typeName(),
    /// expected: typeName<T>()). At the end the list's out-of-bounds error.
    template <class T> [[nodiscard]] T& nextAs() {
        cAbstractTypeReference& ref = currentReference();
        auto* typed = dynamic_cast<cTypeReference<T>*>(&ref);
        if (typed == nullptr) {
            checkTypeIdName(ref, typeid(cTypeReference<T>).name(), ksa::typeName<T>());
            typed = static_cast<cTypeReference<T>*>(&ref);
        }
        skipNext();
        return typed->value();
    }
    /// Moves the cursor on by one; at the end the list's out-of-bounds error.
    void skipNext();
    /// Cursor on the first reference, here and in every nested frame referred to.
    void restartReading();

    /// Every reference's serialize.
    void store(cAbstractSerializer& s) const;
    /// The references that pass the filter: not alterable ones are left out when
    /// alterableOnly, the result when parametersOnly.
    void store(cAbstractSerializer& s, bool alterableOnly, bool parametersOnly) const;
    /// Every reference's deserialize.
    void load(cAbstractDeserializer& d);
    /// The references that pass the filter of store.
    void load(cAbstractDeserializer& d, bool alterableOnly, bool parametersOnly);
    /// Only the last reference (the result of a call); nothing for an empty frame. A
    /// failure is also written to the debug output.
    void loadLast(cAbstractDeserializer& d);

private:
    using tList = kstd::tPtrList<cAbstractTypeReference>;

    /// Takes ownership of ref and appends it; ref is deleted when that fails.
    void appendReference(cAbstractTypeReference* ref);
    /// Raises the type mismatch unless ref's typeIdName() is typeIdName.
    static void checkTypeIdName(const cAbstractTypeReference& ref, const char* typeIdName,
                                const char* expectedType);
    /// Clones of every reference of other, in order, into list.
    static void cloneInto(const cReferenceFrame& other, tList& list);

    tList mReferences;
    tList::iterator mCursor;
};

/// The frame's store; returns the frame.
const cReferenceFrame& operator>>(const cReferenceFrame& frame, cAbstractSerializer& s);
/// The frame's load; returns d.
cAbstractDeserializer& operator<<(cReferenceFrame& frame, cAbstractDeserializer& d);

// The references the system makes most often are compiled once, in the library.
extern template class cTypeReference<piVoid>;
extern template class cTypeReference<bool>;
extern template class cTypeReference<int>;
extern template class cTypeReference<unsigned int>;
extern template class cTypeReference<const unsigned int>;
extern template class cTypeReference<std::int64_t>;
extern template class cTypeReference<std::uint64_t>;
extern template class cTypeReference<const std::uint64_t>;
extern template class cTypeReference<double>;
extern template class cTypeReference<kstd::cAsciiString>;
extern template class cTypeReference<const kstd::cAsciiString>;
extern template class cTypeReference<kucs::cString>;
extern template class cTypeReference<const kucs::cString>;
extern template class cTypeReference<cReferenceFrame>;

} // namespace ksa
