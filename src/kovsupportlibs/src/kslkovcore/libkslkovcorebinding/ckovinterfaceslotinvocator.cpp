// Calls of public slots from scripts: arguments out, reference arguments and result back.
#include "ckovinterfaceslotinvocator.h"

#include "ckslkovcoreexceptions.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/cabstractslotcall.h"
#include "kov_core/rmi/cpublicslot.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitbytes.h"
#include "kov_sl/types/cbitdouble.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbitstring.h"
#include "kov_sl/types/cbituint.h"

#include <cstdint>
#include <cstring>

namespace ksl {

namespace {

constexpr const char* cKovInterfaceSlotInvocatorModule = "kslkovcore/ckovinterfaceslotinvocator";
using tHandle = kstd::tSharedObject<cAbstractObject>;
using tByteArray = ksa::cSerializeBinary::tByteArray;

std::string_view view(const kstd::cAsciiString& text) {
    return std::string_view(text.c_str(), text.length());
}

/// The script value for a slot's return type name, or null when the table has no row.
cAbstractObject* newResult(cTypeManager& typeMgr, const kstd::cAsciiString& typeName) {
    struct cWidthRow {
        const char* name;
        bool isSigned;
        std::uint64_t width;
    };
    static constexpr cWidthRow cIntegers[] = {
        {"piUInt64", false, 64}, {"piUInt32", false, 32}, {"piUInt16", false, 16},
        {"piUInt8", false, 8},   {"piInt64", true, 64},   {"piInt32", true, 32},
        {"piInt16", true, 16},   {"piInt8", true, 8},
    };
    const std::string_view name = view(typeName);
    if (name == "piBool")
        return new tBoolObject(typeMgr, false);
    if (isByteArrayTypeName(name))
        return new tBytesObject(typeMgr, kstd::tArray<char>());
    if (name == "cString")
        return new tStringObject(typeMgr, kucs::cString());
    for (const cWidthRow& row : cIntegers) {
        if (name != row.name)
            continue;
        cAbstractObject* value = row.isSigned
                                     ? static_cast<cAbstractObject*>(new tIntObject(typeMgr, 0))
                                     : new tUIntObject(typeMgr, 0);
        value->setWidth(row.width);
        return value;
    }
    if (name == "piDouble")
        return new tDoubleObject(typeMgr, 0.0);
    return nullptr;
}

/// Type and size of a byte array handed back by a slot; never its content.
void traceByteArray(const kstd::cAsciiString& slot, unsigned int position, unsigned int size) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage(cKovInterfaceSlotInvocatorModule, __LINE__)
        << "slot " << slot << ": reference argument " << position << " returned as cByteArray of "
        << size << " bytes\n"
        << kpi::cAbstractOut::clearDebugMessage();
}

} // namespace

cKovInterfaceSlotInvocator::cKovInterfaceSlotInvocator(cTypeManager& typeMgr,
                                                       const krmi::cPublicSlot& slot)
    : cAbstractFunction(typeMgr.globalScope(), typeMgr, slot.returnTypeName(), kstd::cAsciiString(),
                        0, 4294967295u),
      mpSlot(&slot) {
    setByPassExceptions(true);
}

cKovInterfaceSlotInvocator::~cKovInterfaceSlotInvocator() = default;

piVoid cKovInterfaceSlotInvocator::sltForgetSlot() {
    mpSlot = nullptr;
    return {};
}

kstd::tAutoPtr<cAbstractObject>
cKovInterfaceSlotInvocator::exec(cScope&, const tHandle&, unsigned int n,
                                 cExpressionCompiler::cCalcStack& stack) {
    setByPassExceptions(true);
    if (mpSlot == nullptr)
        cKSLKovCoreExceptions::throwSlotComponentGone();
    const krmi::cAbstractSlotCall* pSlot = mpSlot->slot();
    KSTD_ASSERT(pSlot != 0, cKovInterfaceSlotInvocatorModule);
    const krmi::cPublicSlot* pPublicSlot = pSlot->isPublicSlot();
    KSTD_ASSERT(pPublicSlot != 0, cKovInterfaceSlotInvocatorModule);
    const kstd::tVector<krmi::cSSValue>& parameters = pPublicSlot->parameters();

    ksa::cSerializeBinary arguments;
    for (unsigned int k = 0; k < n; ++k) {
        const tHandle& argument = stack.at(n - 1 - k).mpOperand;
        if (argument->typeId() != cTypeManager::Bytes &&
            isByteArrayTypeName(view(parameters.at(k).typeName()))) {
            ksa::cSerializeBinary packed;
            argument->serialize(packed, sfLabel | sfContextForArrays, 0);
            tByteArray bytes;
            packed.swapData(bytes);
            kstd::operator>>(bytes, arguments);
        } else {
            argument->serialize(arguments, sfLabel | sfContextForArrays, 0);
        }
    }
    tByteArray argumentBytes;
    arguments.swapData(argumentBytes);
    ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(argumentBytes, 0)};
    ksa::cSerializeBinary results;

    setByPassExceptions(false);
    try {
        pSlot->call(in, results);
    } catch (const krmi::cCallParameterMissmatchException&) {
        setByPassExceptions(true);
        throw;
    }
    setByPassExceptions(true);

    tByteArray resultBytes;
    results.swapData(resultBytes);
    ksa::cDeserializeBinary reader{ksa::cDeserializeBinary::tConstByteRef(resultBytes, 0)};
    const kstd::cAsciiString& slotName = pPublicSlot->name();
    const unsigned int checked = n < parameters.size() ? n : parameters.size();
    for (unsigned int j = 0; j < checked; ++j) {
        const krmi::cSSValue& parameter = parameters[j];
        if (!parameter.alterable())
            continue;
        if (reader.eoc())
            cKSLKovCoreExceptions::throwParameterLayout(slotName);
        const tHandle& argument = stack.at(n - 1 - j).mpOperand;
        if (argument->isConst())
            cKSLKovCoreExceptions::throwConstArgument(j + 1, slotName);
        if (argument->typeId() != cTypeManager::Bytes &&
            isByteArrayTypeName(view(parameter.typeName()))) {
            tByteArray bytes;
            kstd::operator<<(bytes, reader);
            traceByteArray(slotName, j + 1, bytes.length());
            ksa::cDeserializeBinary packed{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
            argument->deserialize(packed, sfContextForArrays);
        } else {
            argument->deserialize(reader, sfContextForArrays);
        }
    }

    kstd::tAutoPtr<cAbstractObject> result;
    if (!pPublicSlot->returnValue().isVoid()) {
        const kstd::cAsciiString& returnType = pPublicSlot->returnTypeName();
        result = kstd::tAutoPtr<cAbstractObject>(newResult(typeMgr(), returnType));
        if (!result)
            cKSLKovCoreExceptions::throwUnsupportedReturnType(returnType, slotName);
        result->deserialize(reader, sfNoContext);
    }
    stack.pop(n);
    return result;
}

} // namespace ksl
