// Test helper: records the signals of data models and of a data-view manager as short
// texts in the order they arrive, and can make one of them fail.
#pragma once

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

#include <string>
#include <vector>

namespace kovtest {

/// Texts: "new", "removed", "modelNew M", "modelRemoved M" (manager); "M destroyed",
/// "M registered N", "M elementRemoved N", "subRegistered S", "subRemoved S",
/// "componentSet" (models; the sub-model signals carry no parent).
class cModelEventLog : public krmi::cConnectable {
public:
    void watch(kmva::cDVAbstractDataViewMgr& mgr) {
        using Log = cModelEventLog;
        mgr.sigSomethingNew.connect(krmi::slotCall(*this, &Log::sltNew), 1);
        mgr.sigSomethingRemoved.connect(krmi::slotCall(*this, &Log::sltRemoved), 1);
        mgr.sigModelNew.connect(krmi::slotCall(*this, &Log::sltModelNew), 1);
        mgr.sigModelRemoved.connect(krmi::slotCall(*this, &Log::sltModelRemoved), 1);
    }

    void watch(kmva::cDMDataModel& model) {
        using Log = cModelEventLog;
        model.sigDestroyed().connect(krmi::slotCall(*this, &Log::sltDestroyed), 1);
        model.sigElementRegistered().connect(krmi::slotCall(*this, &Log::sltRegistered), 1);
        model.sigElementRemoved().connect(krmi::slotCall(*this, &Log::sltElementRemoved), 1);
        model.sigSubModelRegistered().connect(krmi::slotCall(*this, &Log::sltSubRegistered), 1);
        model.sigSubModelRemoved().connect(krmi::slotCall(*this, &Log::sltSubRemoved), 1);
        model.sigComponentSet().connect(krmi::slotCall(*this, &Log::sltComponentSet), 1);
    }

    /// The recorded texts since the last take(); the log is empty afterwards.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    std::vector<std::string> events;
    /// A slot whose text equals this records it and then throws kstd::cRuntimeException.
    std::string failOn;

private:
    static std::string name(const kmva::cDMDataModel& m) { return m.name().c_str(); }
    static std::string name(const kmva::cAbstractNodeUI& n) { return n.name().c_str(); }

    piVoid record(const std::string& text) {
        events.push_back(text);
        if (!failOn.empty() && text == failOn) {
            kucs::cLIMessage message;
            message << "$KNTR$listener fails";
            throw kstd::cRuntimeException(message, nullptr, 0);
        }
        return {};
    }
    piVoid sltNew() { return record("new"); }
    piVoid sltRemoved() { return record("removed"); }
    piVoid sltModelNew(kmva::cDMDataModel& m) { return record("modelNew " + name(m)); }
    piVoid sltModelRemoved(const kmva::cDMDataModel& m) {
        return record("modelRemoved " + name(m));
    }
    piVoid sltDestroyed(const kmva::cDMDataModel& m) { return record(name(m) + " destroyed"); }
    piVoid sltRegistered(const kmva::cDMDataModel& m, kmva::cAbstractNodeUI& n) {
        return record(name(m) + " registered " + name(n));
    }
    piVoid sltElementRemoved(const kmva::cDMDataModel& m, const kmva::cAbstractNodeUI& n) {
        return record(name(m) + " elementRemoved " + name(n));
    }
    piVoid sltSubRegistered(kmva::cDMDataModel& m) { return record("subRegistered " + name(m)); }
    piVoid sltSubRemoved(const kmva::cDMDataModel& m) { return record("subRemoved " + name(m)); }
    piVoid sltComponentSet(const kcs::cAbstractComponent&) { return record("componentSet"); }
};

} // namespace kovtest
