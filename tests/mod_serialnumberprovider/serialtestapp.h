// The application of the serial-number provider tests: a headless application whose view
// manager records the forms it runs and answers the file dialog, a document manager stand-in
// that emits the three document signals, a device list and a document model.
#pragma once

#include "../kov_core/manualmainqueue.h"
#include "../kov_app/headlesstestapp.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/clilocale.h"
#include "lib_progunit/ifprogunit/progunittypes.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <functional>
#include <string>
#include <vector>

namespace serialtest {

/// Runs no form: records "<file> <parameters bound>" and returns formResult after running
/// duringForm; the file dialog, recorded as "std <number> <sFileFilter>", writes fileChosen
/// into "sFileName" of its "data" model, adds "iFilterIndex" and returns fileResult.
class cRecordingViewMgr : public kmva::cDVAbstractDataViewMgr {
public:
    using kmva::cDVAbstractDataViewMgr::executeForm;
    explicit cRecordingViewMgr(kcs::cModuleMgr& mgr) : kmva::cDVAbstractDataViewMgr(mgr) {}

    unsigned int executeForm(const kucs::cString& file, kucs::cLILocale&,
                             kmva::cDVDataViewArgList& args, kmva::cDVFormBase**,
                             const kio::cSearchPaths*, tSigShown*) override {
        std::string entry = file.ascii('?').c_str();
        for (const char* name : {"csvSerialCtrl", "serialNumberProviderCtrl"}) {
            const kmva::cDVDataViewArgList::cArgument* a = args.tryFindParameter(name);
            entry += std::string(" ") + name + "=" +
                     (a && a->hasDM() ? a->hasDM()->name().c_str() : "-");
        }
        forms.push_back(entry);
        if (duringForm)
            duringForm();
        return formResult;
    }

    unsigned int executeStdDialog(unsigned int dialog, kucs::cLILocale&,
                                  kmva::cDVDataViewArgList& args, kmva::cDVFormBase**,
                                  const kio::cSearchPaths*, tSigShown*) override {
        const kmva::cDVDataViewArgList::cArgument* a = args.tryFindParameter("data");
        std::string entry = "std " + std::to_string(dialog);
        if (a && a->hasDM())
            if (kmva::cAbstractNodeUI* filter =
                    a->hasDM()->tryFindNode("sFileFilter", kcs::cComponentAddr(0, 0)))
                entry += " " + std::string(kmva::tGenericNode<kucs::cString,
                                                              kmva::cIndexModelProperties>(*filter)
                                               .value()
                                               .ascii('?')
                                               .c_str());
        forms.push_back(entry);
        if (fileResult != 0 && a && a->hasDM()) {
            kmva::cDMDataModel& data = *a->hasDM();
            using tString = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
            tString view(data.findNode("sFileName", kcs::cComponentAddr(0, 0)));
            view = kucs::cString(fileChosen.c_str());
            data.codNode<kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>>(
                "iFilterIndex", kmva::cDMDataModel::CodReuse);
        }
        return fileResult;
    }

    std::vector<std::string> forms;
    unsigned int formResult = 0;
    std::function<void()> duringForm;
    unsigned int fileResult = 0;
    std::string fileChosen;
};

/// A headless application with the recording view manager.
class cSerialTestApp : public kovtest::tHeadlessTestApp<cRecordingViewMgr> {
public:
    ~cSerialTestApp() override { componentMgr().removeAllComponentsNow(); }
};

/// Stands in for the document manager: the three signals the provider connects by name,
/// under the module context "DocumentManager".
class cDocMgrStandIn : public kcs::cAbstractComponent {
public:
    using S = const kucs::cString&;
    explicit cDocMgrStandIn(kcs::cModuleMgr& mgr) : kcs::cAbstractComponent(mgr) {
        moduleInfo().setName("DocMgr");
        moduleInfo().setContext("DocumentManager");
        sigNewDocumentCreated.exportSignal(*this, "sigNewDocumentCreated",
                                           krmi::cAbstractSignal::itProvider, "");
        sigDocumentWillClose.exportSignal(*this, "sigDocumentWillClose",
                                          krmi::cAbstractSignal::itProvider, "");
        sigResourceRequest.exportSignal(*this, "sigResourceRequest",
                                        krmi::cAbstractSignal::itProvider, "");
    }

    krmi::signal3<piVoid, S, S, S> sigNewDocumentCreated;
    krmi::signal2<piVoid, S, S> sigDocumentWillClose;
    krmi::signal7<piVoid, S, S, S, S, S, S, const cByteArray&> sigResourceRequest;
};

} // namespace serialtest
