// Test support for scripts with the model/view binding: an interpreter bound to a binding
// with a root model "R" of its own, and the text of the error a run raises.
#pragma once

#include "../kov_core/exceptiontext.h"
#include "../kov_sl/kslscripttest.h"
#include "../mva2/mvatestapp.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/clilocale.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/cmva2kslbinding.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace kovtest {

/// The message of the error that action raises; empty for none.
template <class F> std::string errorMessageOf(F action) {
    try {
        action();
    } catch (const kstd::cAbstractException& e) {
        return exceptionText(e);
    }
    return {};
}

/// The binding is bound to the interpreter on construction. TViewMgr is a data-view
/// manager class constructible from the module manager.
template <class TViewMgr = kmva::cDVAbstractDataViewMgr>
class tMVAKSLScriptTest : public ksltest::cScriptTest {
protected:
    tMVAKSLScriptTest() : viewMgr(env.mgr), root("R"), binding(viewMgr, locale, args, root) {
        binding.bind(interpreter);
    }

    /// The message of the error that running text raises; empty for none.
    std::string errorMessage(const std::string& text) {
        return errorMessageOf([&] { run(text); });
    }
    cMVA2KSL& core() { return binding.mva2ksl(); }
    /// The node name of class TNode in model (the root model by default); null when there
    /// is none or it has another class.
    template <class TNode> TNode* findNode(const char* name, kmva::cDMDataModel* model = nullptr) {
        const kstd::cAsciiString key(name);
        return dynamic_cast<TNode*>(
            (model ? model : &root)
                ->tryFindNodeNoPath(kstd::tConstArrayRef<char>(key, 0, key.length())));
    }
    /// The global model-bound variable name; runtime error 1414 for another object, a test
    /// failure and an exception when there is none.
    cAbstractKVSObject& kvsVariable(const char* name) {
        const kstd::cAsciiString key(name);
        const kstd::tSharedObject<ksl::cAbstractObject> object =
            interpreter.globalScope().tryFindObject(
                kstd::tConstArrayRef<char>(key, 0, key.length()), ksl::cScope::SearchAll);
        if (!object) {
            ADD_FAILURE() << "no global " << name;
            throw std::runtime_error(name);
        }
        return object->kvsObject();
    }

    cMVAEnvironment env;
    TViewMgr viewMgr;
    kucs::cLILocale locale;
    kmva::cDVDataViewArgList args;
    kmva::cDMDataModel root;
    cMVA2KSLBinding binding;
};

} // namespace kovtest
