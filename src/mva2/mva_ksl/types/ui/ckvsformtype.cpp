// The script type Form: its methods, which reach the form object of their this object, and
// the constructor function Form.
#include "mva2/mva_ksl/types/ui/ckvsformtype.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cvaluefactory.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/mva_ksl/types/mva/ckslmodeltypeobject.h"
#include "mva2/mva_ksl/types/ui/ckvsformobject.h"

#include <any>

namespace {

const char* const cKVSFormTypeModule = "mva2/mva_ksl/types/ui/ckvsformtype";

using tObject = kstd::tSharedObject<ksl::cAbstractObject>;
using tResult = kstd::tAutoPtr<ksl::cAbstractObject>;
using tStack = ksl::cExpressionCompiler::cCalcStack;

/// Argument k of n converted to string.
kucs::cString stringArgument(ksl::cTypeManager& typeMgr, tStack& stack, unsigned int n,
                             unsigned int k) {
    tObject arg(stack.at(n - 1 - k).object());
    typeMgr.convertObject(arg, typeMgr.stringType());
    return arg->varData().mText;
}

[[noreturn]] void throwRuntime(const kucs::cLIMessage& message) {
    throw kstd::cRuntimeException(message, nullptr, 0);
}

/// kstd::cRuntimeException "In KSL function "<function>(%path%, %to%)"" with cause linked.
[[noreturn]] void throwInFunction(const char* key, const kstd::cAsciiString& path,
                                  const kstd::cAsciiString& to,
                                  const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << key << path << to;
    kstd::cRuntimeException error(message, nullptr, 0);
    error.link(cause);
    throw error;
}

/// The eighteen Form methods; Kind selects the behaviour.
class cMthKVSForm : public ksl::cAbstractFunction {
public:
    enum Kind {
        Deploy, DeployHidden, Close, IsClosed, IsClosedSuccess, CloseReturnCode, LoadFromFile,
        SetOnClose, ExitOnClose, SetOnFocus, Show, AddModelPrm, Flush, IsBusy, IsDeployed,
        SetParameter, Exec, SetTitle
    };

    cMthKVSForm(ksl::cTypeManager& typeMgr, ksl::cAbstractType& type, Kind kind, const char* name,
                const char* desc, unsigned int min, unsigned int max)
        : cAbstractFunction(typeMgr, name, desc, min, max), mKind(kind) {
        setType(&type);
        if (kind == AddModelPrm || kind == SetParameter)
            setByPassExceptions(true);
    }

    tResult exec(ksl::cScope&, const tObject& thisObject, unsigned int n, tStack& stack) override {
        KSTD_ASSERT(thisObject, cKVSFormTypeModule);
        cKVSFormObject& form = thisObject->kvsObject().formObject();
        tResult result = run(form, n, stack);
        stack.pop(n);
        return result;
    }

private:
    tResult run(cKVSFormObject& form, unsigned int n, tStack& stack) {
        ksl::cTypeManager& tm = typeMgr();
        switch (mKind) {
        case Deploy:
        case DeployHidden: {
            const kstd::cAsciiString dock = stringArgument(tm, stack, n, n - 1).ascii('?');
            if (n == 1) {
                form.delayedDeploy(dock, mKind == Deploy);
            } else {
                const tObject other(stack.at(1).object());
                KSTD_ASSERT(other, cKVSFormTypeModule);
                form.delayedDeploy(dock, other, mKind == Deploy);
            }
            return {};
        }
        case Close:
            form.delayedClose();
            return {};
        case IsClosed:
            return ksl::cValueFactory::newBool(tm, form.isFormClosed());
        case IsClosedSuccess:
            return ksl::cValueFactory::newBool(tm, form.isFormClosedSuccess());
        case CloseReturnCode:
            return ksl::cValueFactory::newInt(tm, form.closeReturnCode());
        case LoadFromFile:
            form.setFileName(stringArgument(tm, stack, n, 0),
                             n > 1 ? stringArgument(tm, stack, n, 1) : kucs::cString());
            return {};
        case SetOnClose:
            form.setOnClose(stringArgument(tm, stack, n, 0));
            return {};
        case ExitOnClose:
            form.setExitOnClose();
            return {};
        case SetOnFocus:
            form.setOnFocus(stringArgument(tm, stack, n, 0));
            return {};
        case Show:
            form.showForm();
            return {};
        case AddModelPrm: {
            const kucs::cString path = stringArgument(tm, stack, n, 0);
            const kucs::cString name = stringArgument(tm, stack, n, 1);
            try {
                form.addModelParam(path, name);
            } catch (const kstd::cAbstractException& e) {
                throwInFunction("$KTR$In KSL function \"addModelParam(%path%, %to%)\"",
                                path.ascii('?'), name.ascii('?'), e);
            }
            return {};
        }
        case Flush: {
            kucs::cLIMessage message;
            message << "$KTR$KSL - flush is broken! Uses while(isBusy()) instead!";
            throwRuntime(message);
        }
        case IsBusy:
            return ksl::cValueFactory::newBool(tm, form.hasDelayed());
        case IsDeployed:
            return ksl::cValueFactory::newBool(tm, form.isDeployed());
        case SetParameter:
            setParameter(form, n, stack);
            return {};
        case Exec:
            form.exec();
            return ksl::cValueFactory::newInt(tm, form.closeReturnCode());
        case SetTitle: {
            tObject arg(stack.at(0).object());
            tm.convertObject(arg, *tm.registeredType(ksl::cTypeManager::Message));
            form.setTitle(std::any_cast<const kucs::cLIMessage&>(arg->varData().mOther));
            return {};
        }
        }
        return {};
    }

    void setParameter(cKVSFormObject& form, unsigned int n, tStack& stack) {
        const tObject value(stack.at(0).object());
        auto* const model = dynamic_cast<cKSLModelTypeObject*>(value.get());
        kstd::cAsciiString path;
        kstd::cAsciiString to;
        if (model) {
            to = "Object of Model (\"";
            to += kstd::cAsciiString(value->name());
            to += "\"";
        }
        try {
            if (n == 2) {
                const kucs::cString name = stringArgument(typeMgr(), stack, n, 0);
                path = name.ascii('?');
                kucs::cString text;
                if (value->typeId() == ksl::cTypeManager::String)
                    text = value->varData().mText;
                if (!model)
                    to = text.ascii('?');
                if (!text.empty()) {
                    form.setParameter(name, text);
                } else if (model) {
                    form.setParameter(name, *model);
                } else {
                    kucs::cLIMessage message;
                    message << "$KTR$Unsupported parameter of type \"%type%\" "
                               "Model::setParameter(..)!"
                            << value->type().name();
                    throwRuntime(message);
                }
                return;
            }
            if (!model) {
                kucs::cLIMessage message;
                message << "$KTR$Expecting model as parameter for Form::setParameter(..) when "
                           "used with only one argument!";
                throwRuntime(message);
            }
            path = model->model().name();
            form.setParameter(kucs::cString(path, '?'), *model);
        } catch (const kstd::cAbstractException& e) {
            throwInFunction("$KTR$In KSL function \"setParameter(%path%, %to%)\"", path, to, e);
        }
    }

    Kind mKind;
};

/// Form(): a new form object.
class cKVSDialogConstructor : public ksl::cAbstractFunction {
public:
    cKVSDialogConstructor(ksl::cTypeManager& typeMgr, cMVA2KSL& core, cKVSFormType& type)
        : cAbstractFunction(typeMgr, "Form", "", 0, 0), mpCore(&core), mpType(&type) {
        setConstructor();
    }

    tResult exec(ksl::cScope&, const tObject& thisObject, unsigned int n, tStack& stack) override {
        const kstd::tSharedObject<ksl::cObjectSpecification> declared = stack.at(n).mpObjectSpec;
        stack.pop(n);
        if (thisObject)
            return {};
        auto* const object =
            new cKVSFormObject(typeMgr(), *mpCore, cKVSFormObject::Dialog, *mpType);
        tResult result(object);
        if (declared) {
            const kstd::tArray<char>& name = declared->name();
            object->setName(kstd::tConstArrayRef<char>(name, 0, name.length()));
        }
        return result;
    }

private:
    cMVA2KSL* mpCore;
    cKVSFormType* mpType;
};

// One class per method; the shared behaviour is cMthKVSForm's, selected by the kind.
class cMthKVSFormDeploy final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};
class cMthKVSCloseForm final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};
class cMthKVSFormIsClosed final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};
class cMthKVSFormIsClosedSuccess final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};
class cMthKVSFormCloseReturnCode final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};
class cMthKVSLoadFromFromFile final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};
class cMthKVSFormSetCloseHandler final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};
class cMthKVSExitOnClose final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};
class cMthKVSFormSetFocusHandler final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};
class cMthKVSFormShow final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};
class cMthKVSAddModelPrm final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};
class cMthKVSFormFlush final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};
class cMthKVSFormIsBusy final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};
class cMthKVSFormIsDeployed final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};
class cMthKVSSetParameter final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};
class cMthKVSExec final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};
class cMthKVSSetTitle final : public cMthKVSForm {
public:
    using cMthKVSForm::cMthKVSForm;
};

template <class T>
cMthKVSForm* makeFormMethod(ksl::cTypeManager& typeMgr, ksl::cAbstractType& type,
                            cMthKVSForm::Kind kind, const char* name, const char* desc,
                            unsigned int min, unsigned int max) {
    return new T(typeMgr, type, kind, name, desc, min, max);
}

struct cMethodRow {
    cMthKVSForm* (*mpMake)(ksl::cTypeManager&, ksl::cAbstractType&, cMthKVSForm::Kind,
                           const char*, const char*, unsigned int, unsigned int);
    cMthKVSForm::Kind mKind;
    const char* mpName;
    const char* mpDesc;
    unsigned int miMin;
    unsigned int miMax;
};

const cMethodRow cMethods[] = {
    {&makeFormMethod<cMthKVSFormDeploy>, cMthKVSForm::Deploy, "deploy", "", 1, 2},
    {&makeFormMethod<cMthKVSFormDeploy>, cMthKVSForm::DeployHidden, "deployHidden", "", 1, 2},
    {&makeFormMethod<cMthKVSCloseForm>, cMthKVSForm::Close, "close", "", 0, 0},
    {&makeFormMethod<cMthKVSFormIsClosed>, cMthKVSForm::IsClosed, "isClosed", "", 0, 0},
    {&makeFormMethod<cMthKVSFormIsClosedSuccess>, cMthKVSForm::IsClosedSuccess,
     "isClosedSuccess", "", 0, 0},
    {&makeFormMethod<cMthKVSFormCloseReturnCode>, cMthKVSForm::CloseReturnCode,
     "closeReturnCode", "", 0, 0},
    {&makeFormMethod<cMthKVSLoadFromFromFile>, cMthKVSForm::LoadFromFile,
     "loadFromFile", "string[, string]", 1, 2},
    {&makeFormMethod<cMthKVSFormSetCloseHandler>, cMthKVSForm::SetOnClose, "setOnClose", "", 1, 1},
    {&makeFormMethod<cMthKVSExitOnClose>, cMthKVSForm::ExitOnClose, "exitOnClose", "", 0, 0},
    {&makeFormMethod<cMthKVSFormSetFocusHandler>, cMthKVSForm::SetOnFocus, "setOnFocus", "", 1, 1},
    {&makeFormMethod<cMthKVSFormShow>, cMthKVSForm::Show, "show", "", 0, 0},
    {&makeFormMethod<cMthKVSAddModelPrm>, cMthKVSForm::AddModelPrm,
     "addModelPrm", "string, string", 2, 2},
    {&makeFormMethod<cMthKVSFormFlush>, cMthKVSForm::Flush, "flush", "", 0, 0},
    {&makeFormMethod<cMthKVSFormIsBusy>, cMthKVSForm::IsBusy, "isBusy", "", 0, 0},
    {&makeFormMethod<cMthKVSFormIsDeployed>, cMthKVSForm::IsDeployed, "isDeployed", "", 0, 0},
    {&makeFormMethod<cMthKVSSetParameter>, cMthKVSForm::SetParameter,
     "setParameter", "string, string", 1, 2},
    {&makeFormMethod<cMthKVSExec>, cMthKVSForm::Exec, "exec", "", 0, 0},
    {&makeFormMethod<cMthKVSSetTitle>, cMthKVSForm::SetTitle, "setTitle", "string", 1, 1},
};

} // namespace

cKVSFormType::cKVSFormType(ksl::cTypeManager& typeMgr, cMVA2KSL& core) : mpCore(&core) {
    setTypeId(ksl::cTypeManager::Custom, kstd::cAsciiString("Form"));
    kstd::tSharedObject<ksl::cScope> methods(
        new ksl::cScope("DialogType", nullptr, ksl::cScope::None));
    for (const cMethodRow& row : cMethods)
        methods->addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(row.mpMake(
            typeMgr, *this, row.mKind, row.mpName, row.mpDesc, row.miMin, row.miMax)));
    setMethodScope(methods);
}

cKVSFormType::~cKVSFormType() = default;

ksl::cAbstractObject* cKVSFormType::createObject(ksl::cTypeManager&, ksl::cScope&,
                                                 const kstd::tConstArrayRef<char>&) {
    kucs::cLIMessage message;
    message << "$KTR$Unable to create an object of cKVSFormType without constructor!";
    throw kstd::cBugException(message, nullptr, 0);
}

void cKVSFormType::destruct(tObject& object) { object->kvsObject().formObject().destruct(); }

kstd::tAutoPtr<ksl::cAbstractFunction> cKVSFormType::userConstructor(ksl::cTypeManager& typeMgr,
                                                                     ksl::cScope&) {
    return kstd::tAutoPtr<ksl::cAbstractFunction>(new cKVSDialogConstructor(typeMgr, *mpCore, *this));
}
