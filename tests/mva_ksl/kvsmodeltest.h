// Test support for the model-node script types: a binding bound to the script interpreter
// with its own root model, the error chains scripts raise and the nodes they create.
#pragma once

#include "../kov_core/exceptiontext.h"
#include "../kov_core/manualmainqueue.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cbugexception.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/types/cabstracttype.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"
#include "mvakslscripttest.h"

#include <stdexcept>
#include <string>

namespace kvstest {

/// Counts the changes a node signals.
class cChangeCounter : public krmi::cConnectable {
public:
    explicit cChangeCounter(kmva::cAbstractNodeUI& node) {
        node.sigChanged().connect(krmi::slotCall(*this, &cChangeCounter::slt), 1);
    }
    int count = 0;

private:
    piVoid slt() {
        ++count;
        return {};
    }
};

/// The binding's script fixture with a form parameter "form" naming the model form, the
/// whole error chains scripts raise, handlers set by hand and the main queue driven by hand.
class cKVSModelTest : public kovtest::tMVAKSLScriptTest<> {
protected:
    cKVSModelTest() : form("F") { args.setParameter("form", form); }
    /// The script objects go before the models their nodes are listed in.
    ~cKVSModelTest() override { interpreter.clear(); }

    /// The messages of the error chain that running text raises, joined by " <- "; empty
    /// when it raises none.
    std::string errorChain(const std::string& text) {
        try {
            run(text);
        } catch (const kstd::cAbstractException& e) {
            std::string chain;
            for (const kstd::cAbstractException* p = &e; p; p = p->history()) {
                if (!chain.empty())
                    chain += " <- ";
                chain += kovtest::exceptionText(*p);
            }
            return chain;
        }
        return {};
    }
    /// The registered script type name.
    ksl::cAbstractType& scriptType(const char* name) {
        const kstd::cAsciiString key(name);
        ksl::cAbstractType* const type = interpreter.globalScope().tryFindType(
            kstd::tConstArrayRef<char>(key, 0, key.length()), 0);
        if (!type)
            throw std::runtime_error(name);
        return *type;
    }
    /// The message of the bug exception that the type name's createObject raises (the path
    /// of a declaration that does not call the constructor); empty when it raises none.
    std::string createObjectError(const char* name) {
        const kstd::cAsciiString variable("x");
        try {
            delete scriptType(name).createObject(interpreter.typeMgr(), interpreter.globalScope(),
                                                 kstd::tConstArrayRef<char>(variable, 0, 1));
        } catch (const kstd::cBugException& e) {
            return kovtest::exceptionText(e);
        }
        return {};
    }
    /// Makes the script function the on-change handler of the global variable name.
    void setHandler(const char* name, const char* function) {
        kstd::tSharedObject<ksl::cAbstractObject> none;
        kvsVariable(name).setOnChangeCallBack(kucs::cString(function), none);
    }
    /// Runs the injected calls, then the due works, until neither has anything left.
    void settle() {
        for (int round = 0; round < 4; ++round) {
            interpreter.execute(0);
            kovtest::cManualMainQueue::process();
        }
    }

    kovtest::cManualMainQueue queue;
    kmva::cDMDataModel form;
};

} // namespace kvstest
