// cLoggerHandlerModelNode: writes a log record or a message of a log kind into the node of
// the application's log model (the global form argument "log"). Header-level, so that every
// library that logs this way compiles it in.
#pragma once

#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/libprogunit/clogmsg.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

/// Borrows the module manager through which the application is reached; keeps nothing else,
/// so every write resolves the log node again (a log model published later is used from the
/// next write on). Cheap to make. Main work queue only.
class cLoggerHandlerModelNode {
public:
    explicit cLoggerHandlerModelNode(kcs::cModuleMgr& mgr) : mpMgr(&mgr) {}
    virtual ~cLoggerHandlerModelNode() = default;

    /// Assigns record to the node "LogMsg", which submits it to the logger. No argument
    /// "log" or no such node: the data-view manager's not-found error; a node of another
    /// type: the model layer's assign error; a node that refuses the value: "Unable to change
    /// model "<name>"!" with the cause.
    void writeRecord(const cLogMsg& record) { write<cLogMsg>("LogMsg", record); }
    /// Assigns message to the node named kind (a log kind such as "debug"), with the same
    /// errors as writeRecord.
    void writeMessage(const kstd::cAsciiString& kind, const kucs::cLIMessage& message) {
        write<kucs::cLIMessage>(kind, message);
    }

private:
    template <class T> void write(const kstd::cAsciiString& element, const T& value) {
        cAbstractKovApp& app = mpMgr->app();
        kmva::cAbstractNodeUI& node = app.dataViewMgr().findNode(
            kmva::cDMDataModelDescriptor("log", element), app.globalKMVArgList());
        kmva::tGenericNode<T, kmva::cBasicModelProperties> view(node);
        view = value;
    }

    kcs::cModuleMgr* mpMgr;
};
