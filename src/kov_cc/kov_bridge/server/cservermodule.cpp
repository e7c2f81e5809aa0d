// The bridge server component: module parameters, start at load, and the library entries.
#include "kov_cc/kov_bridge/server/cservermodule.h"

#include "kov_cc/kov_bridge/server/cbridgeserverexceptions.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tarray.h"

namespace {

constexpr const char* cServerModuleUnit = "kov_cc/kov_bridge/server/cservermodule";

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

void debugLine(unsigned int line, const kstd::cAsciiString& text) {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cServerModuleUnit, line) << text << "\n"
                                              << kpi::cAbstractOut::clearDebugMessage();
}

} // namespace

cServerModule::cServerModule(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame), mInterface(mgr) {
    moduleInfo().setName("Kov-Bridge server.");
    moduleInfo().setAuthor("Kov");
    kstd::cAsciiString address("127.0.0.1:1235");
    bool startService = true;
    try {
        frame.restartReading();
        if (frame.canRead()) {
            const tByteArray& parameters = frame.nextAs<const tByteArray>();
            ksa::cDeserializeBinary reader{ksa::cDeserializeBinary::tConstByteRef(parameters, 0)};
            reader.setPreferNoLabels(false); // the record is labelled: settings look theirs up
            reader.findLabel("ServerAddress").load(address);
            reader.findLabel("StartService").load(startService);
            mInterface.settings() << reader;
        }
    } catch (const kstd::cAbstractException& e) {
        cBridgeServerExceptions::throwBadParameters(e);
    }
    addInterface(mInterface);
    mInterface.setBridgeComponent(*this);
    debugLine(__LINE__,
              kstd::cAsciiString("cServerModule created. (Using ") + address + ") as address.");
    if (startService) {
        debugLine(__LINE__, "  * Try to connect on the next idle-cycle...");
        mInterface.startService(address);
    }
}

cServerModule::~cServerModule() {
    debugLine(__LINE__, moduleInfo().name() + " destroyed.");
    removeInterface(mInterface);
}
