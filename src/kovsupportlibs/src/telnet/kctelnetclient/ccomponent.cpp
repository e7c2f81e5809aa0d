// The telnet client component: module information, its two public slots and the one held
// command.
#include "ccomponent.h"

#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/ucs/cstring.h"
#include "telnet/libtelnet/ctelnetclient.h"

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame) {
    moduleInfo().setName("TelnetClient");
    moduleInfo().setDescription("Telnet client implementation.");
    krmi::cDirectSlotCall5<cComponent, std::int64_t, const kucs::cString&, const kucs::cString&,
                           const kucs::cString&, const kucs::cString&, const kucs::cString&>(
        *this, &cComponent::cmd)
        .exportSlot("cmd", "Starts a telnet command at given address.");
    krmi::cDirectSlotCall2<cComponent, bool, std::int64_t&, kucs::cString&>(*this,
                                                                            &cComponent::isFinished)
        .exportSlot("isFinished", "Returns information about current telnet command.");
}

cComponent::~cComponent() = default;

std::int64_t cComponent::cmd(const kucs::cString& address, const kucs::cString& user,
                             const kucs::cString& password, const kucs::cString& prompt,
                             const kucs::cString& command) {
    mpCommand.reset();
    mpCommand = cTelnetClient::start(address, user, password, prompt, command);
    return 0;
}

bool cComponent::isFinished(std::int64_t& status, kucs::cString& output) {
    return cTelnetClient::takeResult(mpCommand, status, output);
}
