// Test support for the script language: small integer, double and enum types built on the
// type base the way the built-in types are, an environment with a global scope and a
// type manager, and access to message keys and bound values.
#pragma once

#include "kov_core/io/csearchpaths.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/functions/ccustomfunction.h"
#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cabstracttype.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ksltest {

/// The message's values rendered through a template of its placeholders (for example
/// "%error%|%line%|%col%"), so tests compare bound values, not the key's text.
inline std::string bound(const kucs::cLIMessage& message, const char* placeholders) {
    kucs::cString out;
    message.translate(kucs::cString(placeholders), out);
    const kstd::cAsciiString ascii = out.ascii('?');
    return std::string(ascii.c_str(), ascii.length());
}

inline std::string keyOf(const kucs::cLIMessage& message) {
    return std::string(message.key().c_str(), message.key().length());
}

inline std::string keyOf(const kstd::cAbstractException& e) {
    const kucs::cLIMessage* message = e.liMessage();
    return message ? keyOf(*message) : std::string();
}

inline kstd::tConstArrayRef<char> view(const kstd::cAsciiString& text) {
    return kstd::tConstArrayRef<char>(text, 0, text.length());
}

/// A script-defined function that is never run (clearUserFunctions removes it).
class cUserFunction : public ksl::cCustomFunction {
public:
    using cCustomFunction::cCustomFunction;
    kstd::tAutoPtr<ksl::cAbstractObject> exec(ksl::cScope&,
                                              const kstd::tSharedObject<ksl::cAbstractObject>&,
                                              unsigned int,
                                              ksl::cExpressionCompiler::cCalcStack&) override {
        return {};
    }
    ksl::cStatementBase& statement(kstd::tSharedObject<ksl::cAbstractObject>&) override {
        throw std::logic_error("not run");
    }
    bool returnsVoid() const override { return true; }
};

/// A view of a literal's bytes, kept alive for the whole test run.
kstd::tConstArrayRef<char> view(const char* literal);

/// A signed or unsigned integer type of a width, like the built-in ones: converts to and
/// from the other integer kinds, bool and double; the integer word carries the value.
class cTestIntType : public ksl::cAbstractType {
public:
    explicit cTestIntType(ksl::cTypeManager&, ksl::cTypeManager::Type id = ksl::cTypeManager::Int,
                          std::uint64_t width = 64)
        : miWidth(width) {
        setTypeId(id);
    }
    void setWidth(std::uint64_t width) override { miWidth = width; }
    [[nodiscard]] std::uint64_t width() const override { return miWidth; }
    [[nodiscard]] bool isComplexType() const override { return false; }
    void applyRLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<ksl::cAbstractObject>& left,
                                 kstd::tSharedObject<ksl::cAbstractObject>&) override {
        throwOperatorNotImplemented(op, *left);
    }
    void applyLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<ksl::cAbstractObject>&,
                                kstd::tSharedObject<ksl::cAbstractObject>&) override {
        throwInvalidOperator(op);
    }
    void applyRDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<ksl::cAbstractObject>&,
                                kstd::tSharedObject<ksl::cAbstractObject>& right) override {
        throwOperatorNotImplemented(op, *right);
    }
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    createFromOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& other) const override;
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    convertToOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& object,
                   const ksl::cAbstractType& target) const override;
    [[nodiscard]] ksl::cAbstractObject*
    createObject(ksl::cTypeManager& typeMgr, ksl::cScope&,
                 const kstd::tConstArrayRef<char>& name) override;
    void flatSerialize(const ksl::cAbstractObject& object, ksa::cAbstractSerializer& out,
                       int) const override;
    void flatDeserialize(ksl::cAbstractObject& object, ksa::cAbstractDeserializer& in,
                         int) override;

    [[nodiscard]] static bool isTrue(const ksl::cAbstractObject& object) {
        return object.varData().miInteger != 0;
    }
    static void setConstValue(ksl::cAbstractObject& object, std::int64_t value) {
        ksl::cAbstractObject::tVarData data;
        data.miInteger = value;
        object.setVarData(data);
    }

private:
    std::uint64_t miWidth;
};

using tTestInt = ksl::tGenericObject<cTestIntType, std::int64_t>;

/// A new integer value of the given kind and width.
kstd::tSharedObject<ksl::cAbstractObject>
makeInt(ksl::cTypeManager& typeMgr, std::int64_t value,
        ksl::cTypeManager::Type id = ksl::cTypeManager::Int, std::uint64_t width = 64,
        const char* name = nullptr);

/// A double type that can be made from integers.
class cTestDoubleType : public cTestIntType {
public:
    explicit cTestDoubleType(ksl::cTypeManager& typeMgr)
        : cTestIntType(typeMgr, ksl::cTypeManager::Double, 0) {}
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    createFromOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& other) const override;
    [[nodiscard]] ksl::cAbstractObject*
    createObject(ksl::cTypeManager& typeMgr, ksl::cScope&,
                 const kstd::tConstArrayRef<char>& name) override;
    static void setConstValue(ksl::cAbstractObject& object, double value) {
        ksl::cAbstractObject::tVarData data;
        data.mdReal = value;
        object.setVarData(data);
    }
    [[nodiscard]] static bool isTrue(const ksl::cAbstractObject& object) {
        return object.varData().mdReal != 0.0;
    }
};

using tTestDouble = ksl::tGenericObject<cTestDoubleType, double>;

/// A global scope, include paths and a type manager, as an interpreter holds them.
struct cEnvironment {
    ksl::cScope global{"global", nullptr, ksl::cScope::None};
    kio::cSearchPaths globalPaths;
    kio::cSearchPaths localPaths;
    ksl::cTypeManager typeMgr{global, globalPaths, localPaths};
};

} // namespace ksltest
