// The framework-core script binding: its component list, the safe loading of component
// libraries and the seven built-in functions kc*.
// Parallel on purpose: each kc* built-in is a small class with its name, parameters and exec().
#include "ckslkovcorebinding.h"

#include "ckcinterfaceodobject.h"
#include "ckcinterfaceodtype.h"
#include "ckctimertype.h"
#include "ckslkovcoreexceptions.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cabstractplatforminfo.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitstring.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr const char* cKSLKovCoreBindingModule = "kslkovcore/ckslkovcorebinding";
using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;
using tCalcStack = ksl::cExpressionCompiler::cCalcStack;
using tByteArray = ksa::cSerializeBinary::tByteArray;

/// Whether name may name a library inside a search folder: not empty, not absolute (no
/// leading "/", no drive letter), no "\" or NUL, and no ".." component.
bool isPlainLibraryName(const kucs::cString& name) {
    const unsigned int n = name.length();
    if (n == 0 || name[0] == '/')
        return false;
    unsigned int componentStart = 0;
    for (unsigned int i = 0; i <= n; ++i) {
        const unsigned int c = i < n ? static_cast<unsigned int>(name[i]) : '/';
        if (c == '\\' || c == ':' || c == 0)
            return false;
        if (c != '/')
            continue;
        if (i - componentStart == 2 && name[componentStart] == '.' &&
            name[componentStart + 1] == '.')
            return false;
        componentStart = i + 1;
    }
    return true;
}

/// Type and size of a component parameter; never its content (scripts pass passwords).
void traceParameter(const kucs::cString& name, const ksl::cAbstractObject* parameter,
                    unsigned int size) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage(cKSLKovCoreBindingModule, __LINE__)
        << "kcLoadComponent(" << name.ascii('?') << "): parameter "
        << (parameter != nullptr ? parameter->type().name() : kstd::cAsciiString("(none)")) << ", "
        << size << " bytes\n"
        << kpi::cAbstractOut::clearDebugMessage();
}

/// The arguments (context [, index]) of kcHasComponent, kcFindComponent and
/// kcHasInterface, popped: the context as ASCII text and the index.
struct cContextArguments {
    kstd::cAsciiString context;
    std::uint32_t index = 0;
};

cContextArguments contextArguments(ksl::cTypeManager& typeMgr, unsigned int n, tCalcStack& stack) {
    // Copies of the handles: the arguments are popped before anything can fail.
    tHandle name = stack.at(n - 1).mpOperand;
    tHandle index;
    if (n == 2)
        index = stack.at(0).mpOperand;
    stack.pop(n);
    cContextArguments arguments;
    if (index) {
        typeMgr.convertObject(index, typeMgr.intType());
        arguments.index = static_cast<std::uint32_t>(index->varData().uinteger() & 0xFFFFFFFFu);
    }
    typeMgr.convertObject(name, typeMgr.stringType());
    arguments.context = name->varData().mText.ascii('?');
    return arguments;
}

/// The component of the host's manager with that module context, the index-th match
/// counting from 0; null when there is none.
kcs::cAbstractComponent* findByContext(kcs::cModuleMgr& mgr, const cContextArguments& arguments) {
    std::uint32_t index = arguments.index;
    for (kcs::cManagedComponent* managed : mgr.components()) {
        kcs::cAbstractComponent& component = managed->component();
        if (!(component.info().context() == arguments.context))
            continue;
        if (index == 0)
            return &component;
        --index;
    }
    return nullptr;
}

} // namespace

namespace ksl {

/// A built-in function of the binding; each pops exactly its arguments on every path.
class cKovCoreBuiltIn : public cAbstractFunction {
public:
    cKovCoreBuiltIn(cTypeManager& typeMgr, cKSLKovCoreBinding& binding, const char* name,
                    const char* desc, unsigned int minimum, unsigned int maximum)
        : cAbstractFunction(typeMgr.globalScope(), typeMgr, name, desc, minimum, maximum),
          mpBinding(&binding) {}

protected:
    [[nodiscard]] cKSLKovCoreBinding& binding() const noexcept { return *mpBinding; }
    [[nodiscard]] kcs::cModuleMgr& mgr() const { return mpBinding->component().moduleMgr(); }
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject> text(const kstd::cAsciiString& ascii) const {
        return kstd::tAutoPtr<cAbstractObject>(
            new tStringObject(typeMgr(), kucs::cString(ascii, '?')));
    }

private:
    cKSLKovCoreBinding* mpBinding;
};

/// kcLoadComponent(name [, parameter]).
class cLoadComponent : public cKovCoreBuiltIn {
public:
    cLoadComponent(cTypeManager& typeMgr, cKSLKovCoreBinding& binding)
        : cKovCoreBuiltIn(typeMgr, binding, "kcLoadComponent", "var, ...", 1, 2) {}
    kstd::tAutoPtr<cAbstractObject> exec(cScope&, const tHandle&, unsigned int n,
                                         tCalcStack& stack) override {
        const kucs::cString name = stack.at(n - 1).mpOperand->varData().mText;
        tHandle parameter;
        if (n == 2)
            parameter = stack.at(0).mpOperand;
        stack.pop(n);
        kcs::cAbstractComponent& component = binding().loadComponent(name, parameter);
        auto* object = new cKCInterfaceODObject(typeMgr(), binding());
        kstd::tAutoPtr<cAbstractObject> result(object);
        object->bindComponent(component, component);
        return result;
    }
};

/// kcRemoveComponent(address).
class cRemoveComponent : public cKovCoreBuiltIn {
public:
    cRemoveComponent(cTypeManager& typeMgr, cKSLKovCoreBinding& binding)
        : cKovCoreBuiltIn(typeMgr, binding, "kcRemoveComponent", "var, ...", 1, 1) {}
    kstd::tAutoPtr<cAbstractObject> exec(cScope&, const tHandle&, unsigned int n,
                                         tCalcStack& stack) override {
        const kstd::cAsciiString address = stack.at(0).mpOperand->varData().mText.ascii('?');
        stack.pop(n);
        mgr().findComponent(kcs::cComponentAddr(address)).removeLater();
        return kstd::tAutoPtr<cAbstractObject>();
    }
};

/// kcHasComponent(context [, index]).
class cHasComponent : public cKovCoreBuiltIn {
public:
    cHasComponent(cTypeManager& typeMgr, cKSLKovCoreBinding& binding)
        : cKovCoreBuiltIn(typeMgr, binding, "kcHasComponent", "context", 1, 2) {}
    kstd::tAutoPtr<cAbstractObject> exec(cScope&, const tHandle&, unsigned int n,
                                         tCalcStack& stack) override {
        const cContextArguments arguments = contextArguments(typeMgr(), n, stack);
        const bool found = findByContext(mgr(), arguments) != nullptr;
        return kstd::tAutoPtr<cAbstractObject>(new tBoolObject(typeMgr(), found));
    }
};

/// kcFindComponent(context [, index]): the address as text, "" for none.
class cFindComponent : public cKovCoreBuiltIn {
public:
    cFindComponent(cTypeManager& typeMgr, cKSLKovCoreBinding& binding)
        : cKovCoreBuiltIn(typeMgr, binding, "kcFindComponent", "context", 1, 2) {}
    kstd::tAutoPtr<cAbstractObject> exec(cScope&, const tHandle&, unsigned int n,
                                         tCalcStack& stack) override {
        const cContextArguments arguments = contextArguments(typeMgr(), n, stack);
        const kcs::cAbstractComponent* found = findByContext(mgr(), arguments);
        return text(found != nullptr ? found->address().toString() : kstd::cAsciiString());
    }
};

/// kcLocation(): the host's location.
class cComponentLocation : public cKovCoreBuiltIn {
public:
    cComponentLocation(cTypeManager& typeMgr, cKSLKovCoreBinding& binding)
        : cKovCoreBuiltIn(typeMgr, binding, "kcLocation", "context", 0, 0) {}
    kstd::tAutoPtr<cAbstractObject> exec(cScope&, const tHandle&, unsigned int n,
                                         tCalcStack& stack) override {
        stack.pop(n);
        return text(binding().component().location().toString());
    }
};

/// kcHostLocation(): the application component's location.
class cHostLocation : public cKovCoreBuiltIn {
public:
    cHostLocation(cTypeManager& typeMgr, cKSLKovCoreBinding& binding)
        : cKovCoreBuiltIn(typeMgr, binding, "kcHostLocation", "context", 0, 0) {}
    kstd::tAutoPtr<cAbstractObject> exec(cScope&, const tHandle&, unsigned int n,
                                         tCalcStack& stack) override {
        stack.pop(n);
        const kcs::cAbstractComponent& app = mgr().app();
        return text(app.location().toString());
    }
};

/// kcHasInterface(context [, index]): not available; always fails.
class cHasInterface : public cKovCoreBuiltIn {
public:
    cHasInterface(cTypeManager& typeMgr, cKSLKovCoreBinding& binding)
        : cKovCoreBuiltIn(typeMgr, binding, "kcHasInterface", "context", 1, 2) {}
    kstd::tAutoPtr<cAbstractObject> exec(cScope&, const tHandle&, unsigned int n,
                                         tCalcStack& stack) override {
        (void)contextArguments(typeMgr(), n, stack);
        cKSLKovCoreExceptions::throwFindInterfaceNotImplemented();
    }
};

} // namespace ksl

cKSLKovCoreBinding::cKSLKovCoreBinding(kcs::cAbstractComponent& host,
                                       const kio::cSearchPaths& paths)
    : mHost(host), mSearchPaths(paths), mpSignalTarget(std::make_unique<krmi::cConnectable>()) {
    host.moduleMgr().sigComponentRemoved.connect(
        krmi::slotCall(*this, &cKSLKovCoreBinding::sltComponentRemoved), 1);
}

cKSLKovCoreBinding::~cKSLKovCoreBinding() { unbind(); }

void cKSLKovCoreBinding::bind(ksl::cInterpreter& interpreter) {
    mpInterpreterRef = &interpreter;
    ksl::cTypeManager& typeMgr = interpreter.typeMgr();
    ksl::cAbstractFunction* const functions[] = {
        new ksl::cLoadComponent(typeMgr, *this),     new ksl::cRemoveComponent(typeMgr, *this),
        new ksl::cHasComponent(typeMgr, *this),      new ksl::cFindComponent(typeMgr, *this),
        new ksl::cComponentLocation(typeMgr, *this), new ksl::cHostLocation(typeMgr, *this),
        new ksl::cHasInterface(typeMgr, *this),
    };
    for (ksl::cAbstractFunction* function : functions)
        interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(function));
    interpreter.addType(kstd::tAutoPtr<ksl::cAbstractType>(new cKCInterfaceODType(typeMgr, *this)));
    interpreter.addType(kstd::tAutoPtr<ksl::cAbstractType>(new cKCTimerType(typeMgr, *this)));
}

void cKSLKovCoreBinding::unbind() {
    // removeLater only marks; the manager's removal signal comes in a later management run.
    const std::vector<kcs::cAbstractComponent*> loaded = std::move(mLoaded);
    mLoaded.clear();
    for (kcs::cAbstractComponent* component : loaded)
        component->removeLater();
    // The connected functions belong to the interpreter that goes: no emission may reach it.
    mpSignalTarget = std::make_unique<krmi::cConnectable>();
    mpInterpreterRef = nullptr;
}

ksl::cInterpreter& cKSLKovCoreBinding::interpreter() const {
    KSTD_ASSERT(mpInterpreterRef != 0, cKSLKovCoreBindingModule);
    return *mpInterpreterRef;
}

kcs::cAbstractComponent& cKSLKovCoreBinding::loadComponent(const kucs::cString& name,
                                                           const tHandle& parameter) {
    // A script must not load native code from anywhere: only a plain name, and only from
    // the binding's own search folders, handed to the loader as an absolute path.
    if (!isPlainLibraryName(name))
        cKSLKovCoreExceptions::throwInvalidLibraryName(name);
    kucs::cString file(name);
    kpi::cPlatform::createPlatformInfo()->osSpecificSOName(file);
    kucs::cString found;
    if (!mSearchPaths.tryFindFile(file, found, kio::cSearchPaths::File))
        cKSLKovCoreExceptions::throwLibraryNotFound(name);
    const kucs::cString path = kio::cFileInfo(found).fullAbsolutePath();

    tByteArray bytes;
    if (parameter) {
        ksa::cSerializeBinary writer;
        parameter->serialize(writer, ksl::sfLabel, 0);
        writer.swapData(bytes);
    }
    traceParameter(name, parameter.get(), bytes.length());
    const tByteArray& constBytes = bytes;
    ksa::cReferenceFrame frame;
    frame.addRef(constBytes, false, true);

    kcs::cModuleMgr& mgr = mHost.moduleMgr();
    kcs::cAbstractComponent& component =
        mgr.app().loadComponent(path, frame, name.ascii('?'), mHost.address());
    notifyComponentLoadedByScript(component);
    return component;
}

void cKSLKovCoreBinding::notifyComponentLoadedByScript(kcs::cAbstractComponent& component) {
    mLoaded.push_back(&component);
}

void cKSLKovCoreBinding::removeComponentFromListToRemove(kcs::cAbstractComponent& component) {
    mLoaded.erase(std::remove(mLoaded.begin(), mLoaded.end(), &component), mLoaded.end());
}

piVoid cKSLKovCoreBinding::sltComponentRemoved(kcs::cAbstractComponent& component) {
    removeComponentFromListToRemove(component);
    return {};
}
