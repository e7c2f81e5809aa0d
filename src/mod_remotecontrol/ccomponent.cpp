// The remote-control component and the address its server listens on.
#include "mod_remotecontrol/ccomponent.h"

#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/std/tarray.h"

namespace krd {

namespace {

constexpr const char* cDefaultAddress = "127.0.0.1:1233";

/// The module parameters that are there; the others keep their defaults.
struct cParameters {
    kstd::cAsciiString address{cDefaultAddress};
    kstd::cAsciiString allowedUsers;
    unsigned int maxHeldText = static_cast<unsigned int>(cServerSettings::cDefaultMaxHeldText);
    unsigned int scriptTimeLimit = 0;
    unsigned int scriptMemoryLimit = 1u << 30;
};

cParameters readParameters(ksa::cReferenceFrame& frame) {
    cParameters p;
    frame.restartReading();
    if (frame.canRead()) {
        using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
        const tBytes& parameters = frame.nextAs<const tBytes>();
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(parameters, 0)};
        if (d.tryFindLabel("Address"))
            d.load(p.address);
        if (d.tryFindLabel("AllowedUsers"))
            d.load(p.allowedUsers);
        if (d.tryFindLabel("MaxHeldText"))
            d.load(p.maxHeldText);
        if (d.tryFindLabel("ScriptTimeLimit"))
            d.load(p.scriptTimeLimit);
        if (d.tryFindLabel("ScriptMemoryLimit"))
            d.load(p.scriptMemoryLimit);
    }
    return p;
}

} // namespace

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame) {
    moduleInfo().setName("lcRemoteDesk");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Component that provides networkable remote control.");
    const cParameters parameters = readParameters(frame);
    cServerSettings settings;
    settings.peers = kce::cNetLocalPeers(parameters.allowedUsers);
    settings.maxHeldText = parameters.maxHeldText;
    settings.scriptTimeLimit = parameters.scriptTimeLimit;
    settings.scriptMemoryLimit = parameters.scriptMemoryLimit;
    mpServer = std::make_unique<cServer>(*this, settings);
    const kstd::cAsciiString& text = parameters.address;
    kstd::tAutoPtr<kce::cNetAbstractAddress> address =
        kpi::system().coreExtensionMgr.createNetAddress("ipv4");
    address->fromString(text);
    // Remote control runs scripts: it never listens beyond this machine.
    if (!address->isLoopback()) {
        kucs::cLIMessage message;
        message << "$KTR$Remote control listens on loopback addresses only, not on %s%!"
                << text;
        throw kstd::cRuntimeException(message, nullptr, 0);
    }
    mpAddress = address;
}

void cComponent::applySettings() {
    // The host has configured every module: scripts find what they use from now on.
    if (mpAddress.get() != nullptr)
        (void)mpServer->listenOrReport(mpAddress);
}

cComponent::~cComponent() = default;

} // namespace krd
