// Component signals into script functions: the checks at connection time and the nested
// run of the function inside an emission.
#include "ckslfunctioninvocation.h"

#include "ckovinterfaceslotinvocator.h"
#include "ckslkovcorebinding.h"
#include "ckslkovcoreexceptions.h"
#include "kov_core/rmi/cpublicsignal.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/functions/cscriptfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/ccallinjectstatement.h"

namespace {

constexpr const char* cKSLFunctionInvocationModule = "kslkovcore/ckslfunctioninvocation";
using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;
using tByteArray = ksa::cSerializeBinary::tByteArray;

bool isByteArray(const krmi::cSSValue& value) {
    const kstd::cAsciiString& name = value.typeName();
    return ksl::isByteArrayTypeName(std::string_view(name.c_str(), name.length()));
}

/// Drops the injected call when the nested run leaves by an exception.
class cDropGuard {
public:
    cDropGuard(ksl::cInterpreter& interpreter, ksl::cStatementBase& statement) noexcept
        : mInterpreter(interpreter), mStatement(statement) {}
    cDropGuard(const cDropGuard&) = delete;
    cDropGuard& operator=(const cDropGuard&) = delete;
    ~cDropGuard() {
        if (mStatement.isInjected())
            mInterpreter.dropStatements(mStatement);
    }

private:
    ksl::cInterpreter& mInterpreter;
    ksl::cStatementBase& mStatement;
};

} // namespace

cKSLFunctionInvocation::cKSLFunctionInvocation(krmi::cConnectable& owner,
                                               cKSLKovCoreBinding* binding,
                                               const kucs::cString& functionName,
                                               krmi::cPublicSignal* signal)
    : krmi::cAbstractSlotCall(owner, nullptr), mpBinding(binding), mpSignal(signal),
      mFunctionName(functionName.ascii('?')) {
    ksl::cInterpreter& interpreter = mpBinding->interpreter();
    tHandle noThis;
    const kstd::tSharedObject<ksl::cAbstractFunction> function =
        interpreter.tryFindFunction(mFunctionName, noThis);
    if (!function)
        cKSLKovCoreExceptions::throwNoFunction(mFunctionName);
    ksl::cScriptFunction* script = function->isScriptFunction();
    if (script == nullptr)
        cKSLKovCoreExceptions::throwNotScriptFunction(mFunctionName);
    (void)script->statement(noThis);
    script->constructComplexParameters(interpreter.evaluator(),
                                       interpreter.typeMgr().globalScope());
    const kstd::tVector<tHandle> parameters = script->parameters();
    const kstd::tVector<krmi::cSSValue>& signalParameters = mpSignal->parameters();
    if (signalParameters.size() != parameters.size())
        cKSLKovCoreExceptions::throwParameterCount(script->name(), signalParameters.size(),
                                                   parameters.size());
    for (unsigned int i = 0; i < parameters.size(); ++i) {
        const tHandle copy{kstd::tAutoPtr<ksl::cAbstractObject>(parameters[i]->createCopy())};
        mArguments.append(copy);
        if (!copy->isReference() && signalParameters[i].alterable()) {
            const kstd::tConstArrayRef<char> name = copy->name();
            kstd::cAsciiString text;
            text.appendProxy(name);
            cKSLKovCoreExceptions::throwParameterNotReference(text);
        }
    }
    mbReturnsVoid = mpSignal->returnValue().isVoid();
    if (mbReturnsVoid != script->returnsVoid())
        cKSLKovCoreExceptions::throwReturnMismatch(mpSignal->returnTypeName());
}

cKSLFunctionInvocation::~cKSLFunctionInvocation() = default;

void cKSLFunctionInvocation::call(ksa::cAbstractDeserializer& in,
                                  ksa::cAbstractSerializer& out) const {
    ksl::cInterpreter& interpreter = mpBinding->interpreter();
    ksl::cCallInjectStatement statement(interpreter.typeMgr(), mFunctionName, mArguments,
                                        tHandle());
    const kstd::tVector<krmi::cSSValue>& parameters = mpSignal->parameters();
    for (unsigned int i = 0; i < mArguments.size(); ++i) {
        if (isByteArray(parameters[i])) {
            tByteArray bytes;
            kstd::operator<<(bytes, in);
            ksa::cDeserializeBinary packed{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
            mArguments[i]->deserialize(packed, 0);
        } else {
            mArguments[i]->deserialize(in, 0);
        }
    }
    {
        interpreter.injectStatement(statement);
        const cDropGuard guard(interpreter, statement);
        while (statement.isInjected())
            (void)interpreter.poll();
    }
    for (unsigned int i = 0; i < mArguments.size(); ++i) {
        // Only alterable parameters are read back by the emitter; connect made sure that
        // their script parameters are references.
        if (!parameters[i].alterable())
            continue;
        const tHandle& argument = mArguments[i];
        if (isByteArray(parameters[i])) {
            ksa::cSerializeBinary packed;
            argument->serialize(packed, 0, 0);
            tByteArray bytes;
            packed.swapData(bytes);
            kstd::operator>>(bytes, out);
        } else {
            argument->serialize(out, 0, 0);
        }
    }
    if (!mbReturnsVoid) {
        const tHandle returned = statement.returnValue();
        const ksl::cAbstractObject* pReturnValue = returned.get();
        KSTD_ASSERT(pReturnValue != 0, cKSLFunctionInvocationModule);
        pReturnValue->serialize(out, 0, 0);
    }
}

void cKSLFunctionInvocation::call(ksa::cReferenceFrame& frame) const {
    ksa::cSerializeBinary arguments;
    frame.store(arguments);
    tByteArray argumentBytes;
    arguments.swapData(argumentBytes);
    ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(argumentBytes, 0)};
    ksa::cSerializeBinary results;
    call(in, results);
    tByteArray resultBytes;
    results.swapData(resultBytes);
    ksa::cDeserializeBinary reader{ksa::cDeserializeBinary::tConstByteRef(resultBytes, 0)};
    frame.load(reader, true, true);
    if (!mbReturnsVoid)
        frame.loadLast(reader);
}
