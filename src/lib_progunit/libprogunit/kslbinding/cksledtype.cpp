// The script type KSLEDType and its eight methods.
#include "lib_progunit/libprogunit/kslbinding/cksledtype.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitint.h"

#include <cstdint>
#include <utility>

namespace {

constexpr const char* cKSLEDTypeUnit = "lib_progunit/libprogunit/kslbinding/cksledtype";
using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;
using tResult = kstd::tAutoPtr<ksl::cAbstractObject>;
using tCalcStack = ksl::cExpressionCompiler::cCalcStack;

kucs::cLIMessage message(const char* key) {
    kucs::cLIMessage m;
    m << key;
    return m;
}

/// A kstd::cRuntimeException with key, cause linked below it.
[[noreturn]] void throwLinked(const char* key, const kstd::cAbstractException& cause) {
    kstd::cRuntimeException e(message(key), nullptr, 0);
    e.link(cause);
    throw e;
}

/// Writes one debug item: what body writes, then a line break.
template <class tBody> void debugItem(unsigned int line, const tBody& body) {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cKSLEDTypeUnit, line);
    body(static_cast<kpi::cAbstractOut&>(out));
    out << "\n" << kpi::cAbstractOut::clearDebugMessage();
}

/// The argument k of n on the stack.
tHandle argument(tCalcStack& stack, unsigned int n, unsigned int k) {
    return stack.at(n - 1 - k).mpOperand;
}

/// The 8-bit text of a script value ("?" for characters without counterpart).
kstd::cAsciiString textOf(ksl::cTypeManager& typeMgr, tHandle value) {
    typeMgr.convertObject(value, typeMgr.stringType());
    return value->varData().mText.ascii('?');
}

/// The 64-bit integer of a script value.
std::int64_t integerOf(ksl::cTypeManager& typeMgr, tHandle value) {
    typeMgr.convertObject(value, typeMgr.intType());
    return value->varData().miInteger;
}

/// The arguments from..to (in argument order, to exclusive) serialized with flags.
cByteArray serialized(tCalcStack& stack, unsigned int n, unsigned int from, int flags,
                      bool labels) {
    ksa::cSerializeBinary out;
    if (labels)
        out.setPreferNoLabels(false);
    for (unsigned int k = from; k < n; ++k)
        argument(stack, n, k)->serialize(out, flags, 0);
    cByteArray data;
    out.swapData(data);
    return data;
}

/// Reads data into target with flags.
void deserializeInto(ksl::cAbstractObject& target, const cByteArray& data, int flags) {
    ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(data, 0)};
    target.deserialize(in, flags);
}

} // namespace

namespace ksl {

/// A method of KSLEDType: remembers the type instance that made it.
class cEDMethod : public cAbstractFunction {
public:
    cEDMethod(cKSLEDType& type, const char* name, const char* desc, unsigned int min,
              unsigned int max, bool byPass)
        : cAbstractFunction(type.typeManager(), kstd::cAsciiString(name), kstd::cAsciiString(desc),
                            min, max),
          mpType(&type) {
        setType(&type);
        setByPassExceptions(byPass);
    }

protected:
    cKSLEDType& edType() const noexcept { return *mpType; }

private:
    cKSLEDType* mpType;
};

class cMthEDIOCTL : public cEDMethod {
public:
    explicit cMthEDIOCTL(cKSLEDType& type)
        : cEDMethod(type, "ioctl", "string [, data]", 1, 0, true) {}
    tResult exec(cScope&, const tHandle&, unsigned int n, tCalcStack& stack) override {
        cByteArray data;
        tHandle second;
        if (n > 1) {
            data = serialized(stack, n, 1, 1, false);
            second = argument(stack, n, 1);
        }
        stack.pop(n - 1);
        const auto iCode = static_cast<std::uint64_t>(integerOf(typeMgr(), stack.top().mpOperand));
        stack.pop();
        const std::int64_t result = edType().progUnit().edIOCTL(iCode, data);
        if (second)
            deserializeInto(*second, data, 3);
        return tResult(new tIntObject(typeMgr(), result));
    }
};

class cMthEDWriteProperties : public cEDMethod {
public:
    explicit cMthEDWriteProperties(cKSLEDType& type)
        : cEDMethod(type, "writeProperties", "string, data", 2, 2, false) {}
    tResult exec(cScope&, const tHandle&, unsigned int n, tCalcStack& stack) override {
        try {
            const cByteArray data = serialized(stack, n, 1, 1, false);
            stack.pop();
            const kstd::cAsciiString sPropertiesName = textOf(typeMgr(), stack.top().mpOperand);
            stack.pop();
            try {
                edType().progUnit().edPropertiesStore(sPropertiesName, data);
            } catch (const kstd::cAbstractException& e) {
                throwLinked("$KTR$Incompatible end-device!", e);
            }
        } catch (const kstd::cAbstractException& e) {
            throwLinked("$KTR$Unable to set end-device properties!", e);
        }
        return tResult();
    }
};

class cMthEDReadProperties : public cEDMethod {
public:
    explicit cMthEDReadProperties(cKSLEDType& type)
        : cEDMethod(type, "readProperties", "string, data&, [, data]", 2, 3, false) {}
    tResult exec(cScope&, const tHandle&, unsigned int n, tCalcStack& stack) override {
        try {
            cByteArray data;
            if (n == 3) {
                data = serialized(stack, n, 2, 1, false);
                stack.pop();
            }
            const tHandle target = stack.top().mpOperand;
            stack.pop();
            const kstd::cAsciiString sPropertiesName = textOf(typeMgr(), stack.top().mpOperand);
            stack.pop();
            try {
                edType().progUnit().edPropertiesRequest(sPropertiesName, data);
                deserializeInto(*target, data, 2);
            } catch (const kstd::cAbstractException& e) {
                throwLinked("$KTR$Incompatible end-device!", e);
            }
        } catch (const kstd::cAbstractException& e) {
            throwLinked("$KTR$Unable to read the end-device properties!", e);
        }
        return tResult();
    }
};

class cMthActionStart : public cEDMethod {
public:
    explicit cMthActionStart(cKSLEDType& type)
        : cEDMethod(type, "actionStart",
                    "string sDocId, string sProviderModuleName, int iProviderCheckSum, "
                    "string sActionName [, ...]",
                    4, 0, false) {}
    cMthActionStart(const cMthActionStart& other) : cEDMethod(other) {}
    tResult exec(cScope&, const tHandle&, unsigned int n, tCalcStack& stack) override {
        if (miNesting != 0)
            debugItem(__LINE__, [](kpi::cAbstractOut& out) {
                out << "DoubleEntry DoubleEntry DoubleEntry DoubleEntry DoubleEntry DoubleEntry "
                       "DoubleEntry ";
            });
        ++miNesting;
        struct cLower {
            unsigned int& counter;
            ~cLower() { --counter; }
        } const lower{miNesting};
        cByteArray parameters;
        if (n > 4) {
            // The extra arguments from the last back to the fifth.
            ksa::cSerializeBinary out;
            out.setPreferNoLabels(false);
            for (unsigned int k = n; k-- > 4;)
                argument(stack, n, k)->serialize(out, 201, 0);
            out.swapData(parameters);
            stack.pop(n - 4);
        }
        const kstd::cAsciiString sActionName = textOf(typeMgr(), stack.top().mpOperand);
        stack.pop();
        const auto iCheckSum = static_cast<std::uint64_t>(integerOf(typeMgr(), stack.top().mpOperand));
        stack.pop();
        const kstd::cAsciiString sModule = textOf(typeMgr(), stack.top().mpOperand);
        stack.pop();
        const kstd::cAsciiString sDocId = textOf(typeMgr(), stack.top().mpOperand);
        stack.pop();
        edType().progUnit().edActionStart(sDocId, sModule, iCheckSum, sActionName, parameters);
        return tResult();
    }

private:
    unsigned int miNesting = 0;
};

class cMthActionCancel : public cEDMethod {
public:
    explicit cMthActionCancel(cKSLEDType& type)
        : cEDMethod(type, "actionCancel", "", 2, 2, false) {}
    tResult exec(cScope&, const tHandle&, unsigned int n, tCalcStack& stack) override {
        if (n != 2)
            throw kstd::cRuntimeException(message("$KTR$Invalid number of arguments in action cancel."),
                                          nullptr, 0);
        const kstd::cAsciiString second = textOf(typeMgr(), stack.top().mpOperand);
        stack.pop();
        const kstd::cAsciiString first = textOf(typeMgr(), stack.top().mpOperand);
        stack.pop();
        edType().progUnit().edActionCancel(first, second);
        return tResult();
    }
};

class cMthEDGetInfo : public cEDMethod {
public:
    explicit cMthEDGetInfo(cKSLEDType& type)
        : cEDMethod(type, "getInfo",
                    "string& sType, string& sSerial, string& sCustom, bool& boIsValue", 4, 4,
                    true) {}
    tResult exec(cScope&, const tHandle&, unsigned int n, tCalcStack& stack) override {
        kucs::cString texts[3];
        bool valid = false;
        if (edType().isValid()) {
            const cProgUnit& unit = edType().progUnit();
            // A gone device keeps its identity, but it is no longer there.
            valid = !unit.isGone();
            texts[0] = kucs::cString(unit.name(), '?');
            texts[1] = kucs::cString(unit.idString(), '?');
            texts[2] = kucs::cString(unit.customString(), '?');
        }
        for (unsigned int k = 0; k < 3; ++k)
            (*argument(stack, n, k)).varData().mText = texts[k];
        // Through operator*: a missing operand raises instead of writing through null.
        (*argument(stack, n, 3)).varData().miBool = valid ? 1u : 0u;
        stack.pop(n);
        return tResult();
    }
};

class cMthEDGetState : public cEDMethod {
public:
    explicit cMthEDGetState(cKSLEDType& type) : cEDMethod(type, "getState", "", 3, 3, true) {}
    tResult exec(cScope&, const tHandle&, unsigned int n, tCalcStack& stack) override {
        std::uint64_t iFlags = 0;
        kucs::cLIMessage msg;
        std::uint32_t iProgress = 0;
        if (edType().isValid()) {
            edType().progUnit().edRequestProgUnitState(iFlags, msg, iProgress);
            debugItem(__LINE__, [&](kpi::cAbstractOut& out) {
                kstd::cAsciiString text;
                msg.untranslated(text);
                out << "mType.progUnit().edRequestProgUnitState(iFlags, msg, iProgress): "
                    << iFlags << " / " << text << " / " << static_cast<std::uint64_t>(iProgress);
            });
        }
        // Through operator*: a missing operand raises instead of writing through null.
        (*argument(stack, n, 0)).varData().setUInteger(iFlags);
        (*argument(stack, n, 1)).varData().mOther = msg;
        (*argument(stack, n, 2)).varData().miInteger = static_cast<std::int64_t>(iProgress & 0x7Fu);
        stack.pop(n);
        return tResult();
    }
};

class cMthIsGang : public cEDMethod {
public:
    explicit cMthIsGang(cKSLEDType& type) : cEDMethod(type, "isGang", "", 0, 0, true) {}
    tResult exec(cScope&, const tHandle&, unsigned int n, tCalcStack& stack) override {
        stack.pop(n);
        const bool gang = edType().isValid() && edType().progUnit().isGangDevice();
        return tResult(new tBoolObject(typeMgr(), gang));
    }
};

// cKSLEDType

cKSLEDType::cKSLEDType(cTypeManager& typeMgr) : mpTypeMgr(&typeMgr) {
    setTypeId(cTypeManager::Custom, kstd::cAsciiString("KSLEDType"));
    buildScope();
}

cKSLEDType::cKSLEDType(const cKSLEDType& other) : cAbstractType(other), mpTypeMgr(other.mpTypeMgr) {
    if (other.isValid())
        mView.setRef(&const_cast<tProgUnitNode&>(other.mView));
    buildScope();
}

cKSLEDType::~cKSLEDType() = default;

void cKSLEDType::buildScope() {
    kstd::tSharedObject<cScope> scope(
        new cScope(kstd::cAsciiString("KSLEDScope"), nullptr, cScope::None));
    cAbstractFunction* const methods[] = {
        new cMthEDIOCTL(*this),      new cMthEDWriteProperties(*this),
        new cMthEDReadProperties(*this), new cMthActionStart(*this),
        new cMthActionCancel(*this), new cMthEDGetInfo(*this),
        new cMthEDGetState(*this),   new cMthIsGang(*this),
    };
    for (cAbstractFunction* method : methods)
        scope->addFunction(kstd::tAutoPtr<cAbstractFunction>(method));
    setMethodScope(scope);
}

void cKSLEDType::applyRLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                         tHandle&) {
    throwOperatorNotImplemented(op, *left);
}

void cKSLEDType::applyLDefinedOperators(const cOperators::cOperatorDesc& op, tHandle& left,
                                        tHandle&) {
    throwOperatorNotImplemented(op, *left);
}

void cKSLEDType::applyRDefinedOperators(const cOperators::cOperatorDesc& op, tHandle&,
                                        tHandle& right) {
    throwOperatorNotImplemented(op, *right);
}

tResult cKSLEDType::createFromOther(cTypeManager&, const cAbstractObject& other) const {
    throwCreateFromOtherError(other);
}

tResult cKSLEDType::convertToOther(cTypeManager&, const cAbstractObject&,
                                   const cAbstractType& target) const {
    throwTypeConversionError(*this, target.typeId());
}

cAbstractObject* cKSLEDType::createObject(cTypeManager&, cScope&,
                                          const kstd::tConstArrayRef<char>&) {
    throw kstd::cBugException(
        message("$KTR$Unable to create an object of cKSLEDType without constructor!"), nullptr, 0);
}

kstd::tAutoPtr<cAbstractFunction> cKSLEDType::userConstructor(cTypeManager&, cScope&) {
    return kstd::tAutoPtr<cAbstractFunction>();
}

bool cKSLEDType::isTrue(const cAbstractObject&) { return false; }

void cKSLEDType::setConstValue(cAbstractObject& object, tProgUnitNode& node) {
    auto& type = dynamic_cast<cKSLEDType&>(object.type());
    type.mView.setRef(&node);
}

cProgUnit& cKSLEDType::progUnit() {
    if (!isValid())
        throw kstd::cRuntimeException(message("$KTR$The current end device is not valid anymore."),
                                      nullptr, 0);
    return *mView.value();
}

} // namespace ksl
