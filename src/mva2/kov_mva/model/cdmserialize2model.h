// ksa::cDMSerialize2Model: a serializer whose target is a data model instead of bytes.
// Labelled values become typed nodes named by their label and contexts become
// sub-models, so any serializable object can be shown and edited through forms.
#pragma once

#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/casciistring.h"

#include <cstdint>

namespace kmva {
class cDMDataModel;
}

namespace ksa {

class cDMSerialize2ModelContextData;

/// Writes into a borrowed root model. A value goes to the node named by the pending label
/// in the current model: an existing node of the value's node class is reused, else a new
/// one is made on demand (owned by the model's store). The label stays pending for every
/// following value until the next newLabel. Integers go to tGenericNode<std::int64_t,
/// cRangeModelProperties>, bool to tGenericNode<bool, cBasicModelProperties>, double to
/// tGenericNode<double, cDRangeModelProperties>, texts to tGenericNode<kucs::cString,
/// cIndexModelProperties>, blocks to tGenericNode<kstd::tArray<char>,
/// cIndexModelProperties> (appended). With the submit flag every node is submitted after
/// its value was written. Labels are preferred. Produces no bytes.
class cDMSerialize2Model : public cAbstractSerializer {
public:
    /// Writes into model (borrowed; must outlive this serializer and its contexts).
    cDMSerialize2Model(kmva::cDMDataModel& model, bool submit);
    cDMSerialize2Model(const cDMSerialize2Model&) = delete;
    cDMSerialize2Model& operator=(const cDMSerialize2Model&) = delete;
    ~cDMSerialize2Model() override;

    /// Appends the bytes to the byte-array node; nothing is appended when data is null or
    /// size is 0 (the node is made all the same).
    void storeBlock(const char* data, unsigned int size) override;
    void store(const kucs::cString& value) override;
    /// Stored as a unicode text, each byte one code point ("?" replaces what cannot be).
    void store(const kstd::cAsciiString& value) override;
    void store(double value) override;
    void store(bool value) override;
    void store(std::int64_t value) override;
    /// The 64-bit pattern unchanged in the signed integer node.
    void store(std::uint64_t value) override;
    void store(int value) override;
    void store(unsigned int value) override;
    using cAbstractSerializer::store;
    void store(signed char value) override;
    void store(unsigned char value) override;
    /// Inside a context, empties the context's sub-model; outside, clear().
    void rewind() override;
    /// Clears the root model; with an open context kstd::cBugException "Calling
    /// cDMSerialize2Model::clear() with open contexts is invalid!" and nothing changes.
    void clear() override;
    /// Makes the sub-model typeName (else the pending label, else "Context") of the current
    /// model current, reusing an existing one (a dotted name is a path). Destroying the
    /// handle, released or not, returns to the enclosing model; the sub-model stays.
    cContextRef newContext(const char* typeName) override;
    /// Marks the innermost context released; asserts "mpCurrentContext != 0".
    void releaseCurrentContext() override;
    /// The pending label becomes name.
    cAbstractSerializer& newLabel(const kstd::cAsciiString& name) override;
    /// kstd::cRuntimeException "cDMSerialize2Model::data() is not supported!".
    kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> data() override;
    /// kstd::cRuntimeException "cDMSerialize2Model::swapData() is not supported!".
    void swapData(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& array) override;

private:
    friend class cDMSerialize2ModelContextData;

    /// Writes value into the node of class N named by the pending label in the current
    /// model, then submits it when asked.
    template <class N, class V> void storeValue(const V& value);

    /// The current model; asserts "mpCurrentModel != 0".
    [[nodiscard]] kmva::cDMDataModel& currentModel() const;
    /// The innermost context; asserts "mpCurrentContext != 0".
    [[nodiscard]] cDMSerialize2ModelContextData& currentContext() const;
    void setCurrentModel(kmva::cDMDataModel& model) noexcept { mpCurrentModel = &model; }
    void setCurrentContextData(cDMSerialize2ModelContextData* context) noexcept {
        mpCurrentContext = context;
    }

    kmva::cDMDataModel& mRoot;
    bool mSubmit;
    kmva::cDMDataModel* mpCurrentModel;
    cDMSerialize2ModelContextData* mpCurrentContext = nullptr;
    kstd::cAsciiString mLabel;
};

} // namespace ksa
