// The core of the model/view script binding: the global functions it adds to an
// interpreter, its model stack and the form parameters it resolves for undefined names.
#include "mva2/mva_ksl/cmva2ksl.h"

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cvaluefactory.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvcursor.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvformbase.h"
#include "mva2/mva_ksl/cmvakslexceptions.h"
#include "mva2/mva_ksl/types/ckvshandlerblocktype.h"
#include "mva2/mva_ksl/types/mva/ckslmodeltypedata.h"
#include "mva2/mva_ksl/types/mva/ckslmodeltypeobject.h"
#include "mva2/mva_ksl/types/mva/ckslmodeltypetype.h"
#include "mva2/mva_ksl/types/mva/ckvsbooltype.h"
#include "mva2/mva_ksl/types/mva/ckvsdoubleobject.h"
#include "mva2/mva_ksl/types/mva/ckvsgenericobject.h"
#include "mva2/mva_ksl/types/mva/ckvsintobject.h"
#include "mva2/mva_ksl/types/mva/ckvsmessageobject.h"
#include "mva2/mva_ksl/types/mva/ckvsstringobject.h"
#include "mva2/mva_ksl/types/mva/ckvsvoidobject.h"
#include "mva2/mva_ksl/types/ui/ckvsformtype.h"

namespace {

using tObject = kstd::tSharedObject<ksl::cAbstractObject>;
using tResult = kstd::tAutoPtr<ksl::cAbstractObject>;
using tStack = ksl::cExpressionCompiler::cCalcStack;

/// Argument k of n as 8-bit text: a string value gives its characters with "?" for those
/// outside ASCII, any other value its text form.
kstd::cAsciiString textArgument(ksl::cTypeManager& typeMgr, tStack& stack, unsigned int n,
                                unsigned int k) {
    tObject arg(stack.at(n - 1 - k).object());
    if (arg->typeId() != ksl::cTypeManager::String &&
        !typeMgr.convertObject(arg, typeMgr.stringType()))
        return arg->toString();
    return arg->varData().mText.ascii('?');
}

kstd::cAsciiString toAscii(const kstd::tConstArrayRef<char>& name) {
    return kstd::cAsciiString(name);
}

/// A new type object of class TType for the core.
template <class TType>
kstd::tAutoPtr<ksl::cAbstractType> makeType(ksl::cTypeManager& typeMgr, cMVA2KSL& core) {
    return kstd::tAutoPtr<ksl::cAbstractType>(new TType(typeMgr, core));
}

/// Makes one script type of the core.
using tMakeType = kstd::tAutoPtr<ksl::cAbstractType> (*)(ksl::cTypeManager&, cMVA2KSL&);

/// The script types the core adds, in registration order.
const tMakeType typeTable[] = {
    &makeType<cKVSIntType>,     &makeType<cKVSBoolType>,    &makeType<cKVSStringType>,
    &makeType<cKVSVoidType>,    &makeType<cKVSDoubleType>,  &makeType<cKVSMessageType>,
    &makeType<cKVSGenericType>, &makeType<cKVSFormType>,    &makeType<ksl::cKSLModelTypeType>,
    &makeType<cKVSHandlerBlockType>,
};

/// A deprecated type name: the factory of the current type and the old name.
struct cDeprecatedRow {
    tMakeType mpMake;
    const char* mpOldName;
};

/// The deprecated type names, in registration order.
const cDeprecatedRow deprecatedTable[] = {
    {&makeType<cKVSBoolType>, "cBoolModel"},
    {&makeType<cKVSIntType>, "cIntModel"},
    {&makeType<cKVSStringType>, "cStringModel"},
    {&makeType<cKVSVoidType>, "cVoidModel"},
    {&makeType<cKVSDoubleType>, "cDoubleModel"},
    {&makeType<cKVSMessageType>, "cMessageModel"},
    {&makeType<cKVSGenericType>, "cGenericModel"},
    {&makeType<cKVSFormType>, "cForm"},
};

/// "scope": prints the scope of the calling statement to the debug output.
class cBuiltInFunctionScope : public ksl::cAbstractFunction {
public:
    cBuiltInFunctionScope(ksl::cScope& declScope, ksl::cTypeManager& typeMgr)
        : cAbstractFunction(declScope, typeMgr, "scope") {}

    tResult exec(ksl::cScope& scope, const tObject&, unsigned int, tStack&) override {
        scope.debugPrint();
        return tResult();
    }
};

} // namespace

/// The slots behind the slot-backed global functions; borrows interpreter and core.
class cMVA2KSL::cMVAFunctions : public krmi::cConnectable {
public:
    cMVAFunctions(ksl::cInterpreter& interpreter, cMVA2KSL& core)
        : mInterpreter(interpreter), mCore(core) {}

    using tMethod = tResult (cMVAFunctions::*)(const tObject&, unsigned int, tStack&);

    void add(const char* name, const char* desc, unsigned int min, unsigned int max,
             tMethod method) {
        mInterpreter.addFunction(name, desc, min, max)
            .connect(krmi::cDirectLocalSlotCall3<cMVAFunctions, tResult, const tObject&,
                                                 unsigned int, tStack&>(*this, method),
                     1);
    }

    tResult sltNewModel(const tObject&, unsigned int n, tStack& stack) {
        const kstd::cAsciiString name = text(stack, n, 0);
        mCore.addAndSelectModel(kstd::tConstArrayRef<char>(name, 0, name.length()));
        return tResult();
    }
    tResult sltSetModelByParameter(const tObject&, unsigned int n, tStack& stack) {
        const kstd::cAsciiString name = text(stack, n, 0);
        mCore.selectModelByParameter(kstd::tConstArrayRef<char>(name, 0, name.length()));
        return tResult();
    }
    tResult sltThisModel(const tObject&, unsigned int, tStack&) {
        return mCore.newModelObject(mCore.rootModel());
    }
    tResult sltCloseModel(const tObject&, unsigned int, tStack&) {
        mCore.closeModel();
        return tResult();
    }
    tResult sltAppHasUI(const tObject&, unsigned int, tStack&) {
        return ksl::cValueFactory::newBool(mInterpreter.typeMgr(),
                                           !mCore.viewMgr().isSuppressGUI());
    }
    tResult sltIsValidParameter(const tObject&, unsigned int n, tStack& stack) {
        const kmva::cDVDataViewArgList::cArgument* const arg =
            mCore.viewArgList().tryFindParameter(text(stack, n, 0));
        return ksl::cValueFactory::newBool(mInterpreter.typeMgr(), arg && arg->isSet());
    }
    tResult sltSetGlobalProgress(const tObject&, unsigned int n, tStack& stack) {
        const std::int64_t progress = ksl::cValueFactory::intArgument(
            mInterpreter.typeMgr(), tObject(stack.at(n - 1).object()));
        kucs::cLIMessage message;
        if (n > 1)
            message << text(stack, n, 1);
        // Clamp: only the side of 100 counts.
        const int clamped = progress < 0 ? -1 : progress >= 100 ? 100 : static_cast<int>(progress);
        mCore.setGlobalProgress(clamped, message);
        return tResult();
    }

private:
    kstd::cAsciiString text(tStack& stack, unsigned int n, unsigned int k) {
        return textArgument(mInterpreter.typeMgr(), stack, n, k);
    }

    ksl::cInterpreter& mInterpreter;
    cMVA2KSL& mCore;
};

cMVA2KSL::cMVA2KSL(ksl::cInterpreter& interpreter, kmva::cDVAbstractDataViewMgr& viewMgr,
                   kucs::cLILocale& locale, kmva::cDVDataViewArgList& args,
                   kmva::cDMDataModel& root)
    : cMVA2KSL(nullptr, {}, interpreter, viewMgr, locale, args, root) {}

cMVA2KSL::cMVA2KSL(kcs::cAbstractComponent& component, ksl::cInterpreter& interpreter,
                   kmva::cDVAbstractDataViewMgr& viewMgr, kucs::cLILocale& locale,
                   kmva::cDVDataViewArgList& args, kmva::cDMDataModel& root)
    : cMVA2KSL(&component, {}, interpreter, viewMgr, locale, args, root) {}

cMVA2KSL::cMVA2KSL(kstd::tSharedObject<kmva::cDVFormBase> form, ksl::cInterpreter& interpreter,
                   kmva::cDVAbstractDataViewMgr& viewMgr, kucs::cLILocale& locale,
                   kmva::cDVDataViewArgList& args, kmva::cDMDataModel& root)
    : cMVA2KSL(nullptr, std::move(form), interpreter, viewMgr, locale, args, root) {}

cMVA2KSL::cMVA2KSL(kcs::cAbstractComponent* component, kstd::tSharedObject<kmva::cDVFormBase> form,
                   ksl::cInterpreter& interpreter, kmva::cDVAbstractDataViewMgr& viewMgr,
                   kucs::cLILocale& locale, kmva::cDVDataViewArgList& args,
                   kmva::cDMDataModel& root)
    : mpComponent(component), mForm(std::move(form)), mInterpreter(interpreter), mViewMgr(viewMgr),
      mLocale(locale), mArgs(args), mRoot(root) {
    sigHandlerFailed.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigFormCreated.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigExitRequest.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigTryConstructOnDemand.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mpFunctions = std::make_unique<cMVAFunctions>(interpreter, *this);
    setupInterpreter();
}

cMVA2KSL::~cMVA2KSL() {
    mInterpreter.globalScope().removeUndefinedHandler(*this);
    // Newest first: a created model may be the parent of nothing older than itself.
    while (!mModelStack.empty())
        mModelStack.remove(mModelStack.size() - 1, decltype(mModelStack)::DontNotify);
    while (!mClosedModels.empty())
        mClosedModels.remove(mClosedModels.size() - 1, decltype(mClosedModels)::DontNotify);
}

void cMVA2KSL::setupInterpreter() {
    ksl::cTypeManager& typeMgr = mInterpreter.typeMgr();
    for (const tMakeType make : typeTable)
        mInterpreter.addType(make(typeMgr, *this));
    cMVAFunctions& f = *mpFunctions;
    f.add("newModel", "string sName", 1, 1, &cMVAFunctions::sltNewModel);
    f.add("setModelByParameter", "string sName", 1, 1, &cMVAFunctions::sltSetModelByParameter);
    f.add("thisModel", "", 0, 0, &cMVAFunctions::sltThisModel);
    f.add("closeModel", "", 0, 0, &cMVAFunctions::sltCloseModel);
    f.add("appHasUI", "", 0, 0, &cMVAFunctions::sltAppHasUI);
    f.add("isValidParameter", "", 1, 1, &cMVAFunctions::sltIsValidParameter);
    f.add("setGlobalProgress", "", 1, 2, &cMVAFunctions::sltSetGlobalProgress);
    mInterpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
        new cBuiltInFunctionScope(mInterpreter.globalScope(), mInterpreter.typeMgr())));
    for (const cDeprecatedRow& row : deprecatedTable) {
        kstd::tAutoPtr<ksl::cAbstractType> old = row.mpMake(typeMgr, *this);
        const kstd::cAsciiString oldName(row.mpOldName);
        kstd::cAsciiString message("Type \"");
        message += oldName;
        message += "\" is deprecated! Use type \"";
        message += old->name();
        message += "\" instead!";
        old->setDeprecated(message);
        old->setTypeId(old->typeId(), oldName);
        mInterpreter.addType(std::move(old));
    }
    mInterpreter.globalScope().setUndefinedHandler(*this);
}

kmva::cDMDataModel& cMVA2KSL::currentScriptModel() noexcept {
    return mModelStack.empty() ? mRoot : *mModelStack[mModelStack.size() - 1];
}

void cMVA2KSL::pushModel(kstd::tSharedObject<kmva::cDMDataModel> model) {
    mModelStack.append(model);
}

void cMVA2KSL::addAndSelectModel(const kstd::tConstArrayRef<char>& name) {
    const kstd::cAsciiString text = toAscii(name);
    const kcs::cComponentAddr provider =
        mpComponent ? mpComponent->address() : kcs::cComponentAddr(0, 0);
    if (kmva::cDMDataModel* found = currentScriptModel().tryFindModel(text, provider)) {
        pushModel(kstd::tSharedObject<kmva::cDMDataModel>(*found));
        return;
    }
    // New models go under the root model, not under the current one.
    pushModel(
        kstd::tSharedObject<kmva::cDMDataModel>(new kmva::cDMDataModel(text, mRoot, nullptr)));
}

void cMVA2KSL::selectModelByParameter(const kstd::tConstArrayRef<char>& text) {
    const kstd::cAsciiString name = toAscii(text);
    kmva::cDMDataModel* const model = mViewMgr.tryResolveParameter(name, mArgs);
    if (!model)
        cMVAKSLExceptions::throwNoModelByParameter(name);
    pushModel(kstd::tSharedObject<kmva::cDMDataModel>(*model));
}

void cMVA2KSL::closeModel() {
    if (mModelStack.empty())
        return;
    const unsigned int last = mModelStack.size() - 1;
    // A created model keeps living with the core: its nodes may still be bound to objects.
    mClosedModels.append(mModelStack[last]);
    mModelStack.remove(last, decltype(mModelStack)::DontNotify);
}

kmva::cAbstractNodeUI* cMVA2KSL::hasNode(const kstd::tConstArrayRef<char>& name) {
    return currentScriptModel().tryFindNodeNoPath(name);
}

void cMVA2KSL::setGlobalProgress(int progress, const kucs::cLIMessage&) {
    mViewMgr.setCursorShape(
        kmva::cDVCursor(progress < 100 ? kmva::cDVCursor::Busy : kmva::cDVCursor::Normal));
}

kstd::tSharedObject<ksl::cAbstractObject>
cMVA2KSL::createObjectOnDemand(const kstd::tConstArrayRef<char>& name, ksl::cScope&) {
    const kstd::cAsciiString text = toAscii(name);
    const kmva::cDVDataViewArgList::cArgument* const arg = mArgs.tryFindParameter(text);
    if (!arg)
        return {};
    if (!arg->isSet())
        cMVAKSLExceptions::throwParameterNotSet(text);
    kmva::cDMDataModel* model = arg->hasDM();
    if (!model)
        model = mViewMgr.root().tryFindModel(arg->modelName(), arg->location());
    if (!model)
        return {};
    return kstd::tSharedObject<ksl::cAbstractObject>(newModelObject(*model));
}

kstd::tAutoPtr<ksl::cAbstractObject> cMVA2KSL::newModelObject(kmva::cDMDataModel& model) {
    return kstd::tAutoPtr<ksl::cAbstractObject>(
        new cKSLModelTypeObject(mInterpreter.typeMgr(), *this, cKSLModelTypeData(mViewMgr, model)));
}

kstd::tSharedObject<ksl::cAbstractFunction>
cMVA2KSL::createFunctionOnDemand(const kstd::tConstArrayRef<char>&, ksl::cScope&) {
    return {};
}
