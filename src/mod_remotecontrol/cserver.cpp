// The remote-control server: accepting clients and removing the ones that went.
#include "mod_remotecontrol/cserver.h"

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/view/cdvabstractappservices.h"
#include "mva2/kov_mva/view/dvapplog.h"

#include <cassert>
#include <optional>

namespace krd {

namespace {
constexpr const char* cSourceFile = "cserver.cpp";
/// How often, and how many milliseconds apart, a start failure looks for the log.
constexpr unsigned int cReportTries = 100;
constexpr unsigned int cReportPause = 100;
} // namespace

cServer::cServer(kcs::cAbstractComponent& host, const cServerSettings& settings)
    : mpHost(&host), mPeers(settings.peers), mTextBudget(settings.maxHeldText),
      mScriptTimeLimit(settings.scriptTimeLimit), miScriptMemoryLimit(settings.scriptMemoryLimit) {}

cServer::~cServer() {
    if (kpi::cWork* const work = mpReportWork.get())
        kpi::unschedule(*work);
    stop();
}

void cServer::stop() {
    mpServer.reset();
    mConnections.clear();
}

void cServer::listen(kstd::tAutoPtr<kce::cNetAbstractAddress> address) {
    assert(address.get() != nullptr && "pNetAddress");
    stop();
    mpServer = address->createServer(nullptr);
    mpServer->sigNewConnection.connect(krmi::slotCall(*this, &cServer::sltNewConnection), 1);
    mpServer->listen();
    kpi::debugLine(cSourceFile, __LINE__, "Remote control listens on ",
                   mpServer->address().toString(1), ".");
}

bool cServer::listenOrReport(kstd::tAutoPtr<kce::cNetAbstractAddress> address) {
    const kstd::cAsciiString wanted = address->toString(1);
    try {
        listen(address);
        return true;
    } catch (const kstd::cAbstractException& e) {
        stop();
        kucs::cString reason;
        e.createMessage(reason, kucs::cString(" "), 1, nullptr);
        kpi::debugLine(cSourceFile, __LINE__, "Remote control does not run: ", reason);
        // The system's reason is what the user can act on ("Address already in use").
        const kstd::cOSErrorException* os = nullptr;
        for (const kstd::cAbstractException* element = &e; element != nullptr && os == nullptr;
             element = element->history())
            os = dynamic_cast<const kstd::cOSErrorException*>(element);
        mReport = kucs::cLIMessage();
        mReport << "$KTR$Remote control does not run: %address% cannot be used (%reason%). Name "
                   "another port in the module parameter \"Address\" of lcRemoteDesk."
                << wanted;
        if (os != nullptr)
            mReport << kucs::cOSErrorCode{os->osErrorCode()};
        else
            mReport << reason;
        miReportTries = 0;
        mpReportWork = kpi::schedule(krmi::slotCall(*this, &cServer::sltReport), 0,
                                     "remote control start report work");
        return false;
    }
}

const kce::cNetAbstractAddress* cServer::address() const {
    return mpServer.get() ? &mpServer->address() : nullptr;
}

piVoid cServer::sltNewConnection(const kce::cNetAbstractAddress&) {
    if (!mpServer->hasPendingConnection())
        return {};
    kpi::debugLine(cSourceFile, __LINE__, " --- new connection ---");
    kstd::tAutoPtr<kce::cNetAbstractConnection> accepted = mpServer->accept();
    std::optional<unsigned int> user;
    if (!mPeers.accepts(*accepted, user)) {
        // Scripts run with the host's rights: other users' peers are closed unserved.
        kpi::debugLine(cSourceFile, __LINE__, "Remote control refused the connection from ",
                       accepted->peer().toString(1), " of ", kce::cNetLocalPeers::describe(user),
                       ": not an allowed user.");
        return {};
    }
    auto connection = std::make_shared<cAppScriptConnection>(*mpHost, accepted, mTextBudget,
                                                            mScriptTimeLimit, miScriptMemoryLimit);
    connection->sigClosed.connect(krmi::slotCall(*this, &cServer::sltConnectionClosed), 1);
    mConnections.push_back(std::move(connection));
    return {};
}

piVoid cServer::sltConnectionClosed() {
    (void)kpi::schedule(krmi::slotCall(*this, &cServer::sltCleanup), 0,
                        "remote control server cleanup work");
    return {};
}

piVoid cServer::sltReport() {
    // The log is there once the host has set its form arguments.
    bool written = false;
    try {
        written = kmva::toAppLog(kmva::cDVAbstractAppServices::of(mpHost->moduleMgr()), "error",
                                 mReport);
    } catch (const kstd::cAbstractException&) {
        // A host without an application object has no log: the debug line stays.
        miReportTries = cReportTries;
    }
    if (written || ++miReportTries >= cReportTries) {
        mpReportWork = {};
        return {};
    }
    mpReportWork = kpi::schedule(krmi::slotCall(*this, &cServer::sltReport), cReportPause,
                                 "remote control start report work");
    return {};
}

piVoid cServer::sltCleanup() {
    std::erase_if(mConnections, [](const std::shared_ptr<cAppScriptConnection>& c) {
        if (!c->isGone())
            return false;
        kpi::debugLine(cSourceFile, __LINE__, "cAppScriptServer: Marking connection as invalid.");
        return true;
    });
    return {};
}

} // namespace krd
