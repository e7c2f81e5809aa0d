// lcUnitDemo: the demo device plug-in. Its component publishes the demo device side; its
// parameters name the demo device process ("Address", "127.0.0.1:<port>"; "TimeOut", the
// answer time-out in ms). Without parameters it runs the demo chip in this process.
#include "demodevice/cdemodeviceexceptions.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/moduleentries.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "plugin/cdemoprogunit.h"

#include <cstring>
#include <memory>

namespace {

/// Answer time-out without a "TimeOut" parameter.
constexpr unsigned int cDefaultTimeOutMs = 5000;

/// The icon of the demo device (XPM): a chip with eight legs.
constexpr const char* cIcon = "/* XPM */\n"
                              "static char *demo[] = {\n"
                              "\"16 16 3 1\",\n"
                              "\"  c None\",\n"
                              "\". c #303030\",\n"
                              "\"+ c #C0C0C0\",\n"
                              "\"                \",\n"
                              "\"   +  +  +  +   \",\n"
                              "\"   +  +  +  +   \",\n"
                              "\"  ............  \",\n"
                              "\"  ............  \",\n"
                              "\"  ..+.........  \",\n"
                              "\"  ............  \",\n"
                              "\"  ............  \",\n"
                              "\"  ............  \",\n"
                              "\"  ............  \",\n"
                              "\"  ............  \",\n"
                              "\"  ............  \",\n"
                              "\"  ............  \",\n"
                              "\"   +  +  +  +   \",\n"
                              "\"   +  +  +  +   \",\n"
                              "\"                \"};\n";

/// The component of the plug-in. Owns the device side, which it publishes as its interface.
class cDemoComponent : public kcs::cAbstractComponent {
public:
    cDemoComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
        : kcs::cAbstractComponent(mgr, frame) {
        moduleInfo().setName("lcUnitDemo");
        moduleInfo().setAuthor("Kov");
        moduleInfo().setDescription("$KTR$Demo programmer device");
        kstd::cAsciiString address;
        unsigned int timeOut = cDefaultTimeOutMs;
        try {
            frame.restartReading();
            if (frame.canRead()) {
                const cByteArray& parameters = frame.nextAs<const cByteArray>();
                ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(parameters, 0)};
                if (d.tryFindLabel("Address"))
                    d.load(address);
                d.rewind();
                if (d.tryFindLabel("TimeOut"))
                    d.load(timeOut);
            }
        } catch (const kstd::cAbstractException& e) {
            kucs::cLIMessage message("$KTR$Invalid parameters of lcUnitDemo!");
            kstd::cRuntimeException error(message, nullptr, 0);
            error.link(e);
            throw error;
        }
        if (timeOut == 0)
            cDemoDeviceExceptions::throwBadOption("TimeOut", "0", "at least 1 ms");
        mpDevice = std::make_unique<cDemoProgUnit>(address, timeOut);
        // A device whose process went away is gone: the device manager lets it go and can
        // connect it again.
        mpDevice->setLostHandler([this] { removeLater(); });
        addInterface(*mpDevice);
        krmi::cDirectSlotCall2<cDemoComponent, piVoid, cByteArray&, kucs::cString&>(
            *this, &cDemoComponent::sltEDInfo)
            .exportSlot("sltEDInfo", "Icon image and connect script of the demo device.");
    }
    cDemoComponent(const cDemoComponent&) = delete;
    cDemoComponent& operator=(const cDemoComponent&) = delete;
    ~cDemoComponent() override { removeInterface(*mpDevice); }

private:
    /// Fills the icon image and the file name of the connect script.
    piVoid sltEDInfo(cByteArray& icon, kucs::cString& connectScript) {
        icon.clear();
        icon.append(cIcon, static_cast<unsigned int>(std::strlen(cIcon)));
        connectScript = kucs::cString("lcUnitDemo.ksl");
        return {};
    }

    std::unique_ptr<cDemoProgUnit> mpDevice;
};

} // namespace

KOV_MODULE_COMPONENT(cDemoComponent)

KOV_MODULE_VERSIONS(1, 0, 2, 0)
