// ksa::cTypeReference<T>: the type reference of one value type, storing and loading with T's
// stream operators; types without them (local to one process) refuse to travel.
#pragma once

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/cabstracttypereference.h"
#include "kov_core/sa/csaexceptions.h"
#include "kov_core/sa/pivoidstreams.h"
#include "kov_core/sa/typename.h"

#include <type_traits>
#include <typeinfo>

namespace ksa {

/// Marks value types that exist only inside one process (views, devices, handles): their
/// owner specializes it as std::true_type, and references to them refuse to travel.
template <class T> struct tIsLocalType : std::false_type {};

/// Reference to a variable of type T (not owned). serialize is `value >> s`, deserialize
/// `value << d` with T's stream operators; a const T loads like T. A local type
/// (tIsLocalType) raises cSAExceptions::throwUnserializable with its type-name text; a
/// pointer stores whether it is set (bool) and raises unserializable on load.
template <class T> class cTypeReference : public cAbstractTypeReference {
    using tPlain = std::remove_const_t<T>;

public:
    /// value: the variable; subFrame: the frame itself for T = cReferenceFrame, else null.
    cTypeReference(T* value, cReferenceFrame* subFrame, bool alterable, bool parameter) noexcept
        : cAbstractTypeReference(subFrame), mpValue(value), mAlterable(alterable),
          mParameter(parameter) {}

    [[nodiscard]] cAbstractTypeReference* clone() const override {
        return new cTypeReference(*this);
    }
    void serialize(cAbstractSerializer& s) override {
        if constexpr (std::is_pointer_v<tPlain>) {
            s.store(*mpValue != nullptr);
        } else if constexpr (tIsLocalType<tPlain>::value) {
            cSAExceptions::throwUnserializable(typeName());
        } else {
            *mpValue >> s;
        }
    }
    void deserialize(cAbstractDeserializer& d) override {
        if constexpr (std::is_pointer_v<tPlain> || tIsLocalType<tPlain>::value)
            cSAExceptions::throwUnserializable(typeName());
        else
            const_cast<tPlain&>(*mpValue) << d;
    }
    /// The name of cTypeReference<T> itself, so that const and non-const T differ.
    [[nodiscard]] const char* typeIdName() const override { return typeid(cTypeReference).name(); }
    [[nodiscard]] const char* typeName() const override { return ksa::typeName<T>(); }
    [[nodiscard]] bool isAlterable() const override { return mAlterable; }
    [[nodiscard]] bool isParameter() const override { return mParameter; }

    /// The referenced variable.
    [[nodiscard]] T& value() const noexcept { return *mpValue; }

private:
    cTypeReference(const cTypeReference&) = default;

    T* mpValue;
    bool mAlterable;
    bool mParameter;
};

} // namespace ksa
