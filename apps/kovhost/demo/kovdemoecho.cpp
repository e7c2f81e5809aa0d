// KovDemoEcho: a demo component library for the headless host. Its creation parameters name
// it ("Name", a text); its settings carry a message ("Message", a text), which it prints to
// standard output when its settings are applied.
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/moduleentries.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/systembytes.h"

#include <cstdio>
#include <string>

namespace {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// Keeps the message of its settings and prints it when they are applied; stores them back
/// unchanged.
class cDemoEcho : public kcs::cAbstractComponent {
public:
    cDemoEcho(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
        : kcs::cAbstractComponent(mgr, frame), mName("echo") {
        moduleInfo().setName("KovDemoEcho");
        moduleInfo().setDescription("Prints the message of its settings.");
        const tByteArray& parameters = frame.nextAs<const tByteArray>();
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(parameters, 0)};
        if (d.tryFindLabel("Name"))
            d.load(mName);
    }

    void loadSettings(ksa::cAbstractDeserializer& d) override {
        if (d.tryFindLabel("Message"))
            d.load(mMessage);
    }
    void storeSettings(ksa::cAbstractSerializer& s) const override {
        s.newLabel("Message");
        s.store(mMessage);
    }
    void applySettings() override {
        kucs::cString line("DemoEcho ");
        line.append(mName);
        line.appendC(": ");
        line.append(mMessage);
        line.append('\n');
        const std::string bytes = kucs::systemBytes(line, '?');
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        std::fflush(stdout);
    }

private:
    kucs::cString mName;
    kucs::cString mMessage;
};

} // namespace

KOV_MODULE_COMPONENT(cDemoEcho)

KOV_MODULE_VERSIONS(1, 0, 2, 0)
