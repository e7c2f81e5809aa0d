// Helpers of the application start-up tests: labelled blobs, the state the test component
// reports about itself, a log of the loader's progress, the loop that drives a loader on
// the hand-driven main queue, and the texts of an exception chain.
#pragma once

#include "../kov_core/exceptiontext.h"
#include "../kov_core/manualmainqueue.h"
#include "../support/testpaths.h"
#include "kov_app/ckovappconfig.h"
#include "kov_app/ckovapploader.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kcs/cabstractmodule.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"

#include <ostream>
#include <string>
#include <vector>

namespace kovapp {

using tByteArray = cKovAppConfig::tByteArray;

/// The component library of the tests, in the module folder.
inline const char* const cTestComponent = "KovAppTestComponent";

/// A binary blob with labels, built one labelled value at a time.
class cBlob {
public:
    cBlob() { mWriter.setPreferNoLabels(false); }
    cBlob& text(const char* label, const char* value) {
        mWriter.newLabel(label);
        mWriter.store(kucs::cString(value));
        return *this;
    }
    cBlob& flag(const char* label, bool value) {
        mWriter.newLabel(label);
        mWriter.store(value);
        return *this;
    }
    cBlob& number(const char* label, unsigned int value) {
        mWriter.newLabel(label);
        mWriter.store(value);
        return *this;
    }
    [[nodiscard]] tByteArray bytes() {
        tByteArray out;
        mWriter.swapData(out);
        return out;
    }

private:
    ksa::cSerializeBinary mWriter;
};

/// The text under label in blob; "<none>" when the blob has no such label.
inline std::string textOf(const tByteArray& blob, const char* label) {
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(blob, 0)};
    if (!d.tryFindLabel(label))
        return "<none>";
    kucs::cString value;
    d.load(value);
    const kstd::cAsciiString ascii = value.ascii('?');
    return std::string(ascii.c_str(), ascii.length());
}

/// What the test component writes as its settings.
struct cComponentState {
    std::string value;
    unsigned int loads = 0;
    unsigned int applies = 0;
    bool operator==(const cComponentState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const cComponentState& s) {
    return out << "{\"" << s.value << "\", loads " << s.loads << ", applies " << s.applies << "}";
}

/// The state in a settings blob of the test component.
inline cComponentState stateIn(const tByteArray& blob) {
    cComponentState state;
    state.value = textOf(blob, "Value");
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(blob, 0)};
    d.findLabel("Loads");
    d.load(state.loads);
    d.findLabel("Applies");
    d.load(state.applies);
    return state;
}

/// The state the test component module reports.
inline cComponentState stateOf(const kcs::cAbstractModule& module) {
    ksa::cSerializeBinary writer;
    writer.setPreferNoLabels(false);
    module.storeSettings(writer);
    tByteArray blob;
    writer.swapData(blob);
    return stateIn(blob);
}

/// One emission of sigProgress.
struct cStep {
    cKovAppLoader::State state;
    unsigned int progress;
    std::string module;
    bool error = false;
    bool operator==(const cStep&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const cStep& s) {
    return out << "{state " << s.state << ", " << s.progress << "%, " << s.module
               << (s.error ? ", error}" : "}");
}

/// Records every emission of the progress signals it watches.
class cProgressLog : public krmi::cConnectable {
public:
    void watch(cKovAppLoader& loader) {
        loader.sigProgress.connect(krmi::slotCall(*this, &cProgressLog::sltProgress), 1);
    }
    piVoid sltProgress(const cKovAppLoader& loader) {
        const kstd::cAsciiString name = loader.currentModuleName().ascii('?');
        steps.push_back({loader.state(), loader.progress(),
                         std::string(name.c_str(), name.length()), loader.isError()});
        return {};
    }

    std::vector<cStep> steps;
};

/// Polls loader, running the main queue between polls, until a poll returns false (true)
/// or limit polls have returned true (false). A poll's exception passes.
inline bool finish(cKovAppLoader& loader, unsigned int limit = 1000) {
    for (unsigned int i = 0; i < limit; ++i) {
        if (!loader.poll())
            return true;
        kovtest::cManualMainQueue::process();
    }
    return false;
}

/// The untranslated texts of e and of its causes, in chain order.
inline std::vector<std::string> chainOf(const kstd::cAbstractException& e) {
    std::vector<std::string> texts;
    for (const kstd::cAbstractException* p = &e; p != nullptr; p = p->history())
        texts.push_back(kovtest::exceptionText(*p));
    return texts;
}

/// Loads the XML-Config extension unless it is there already.
inline void needXmlExtension() {
    kce::cCoreExtensionMgr& extensions = kpi::system().coreExtensionMgr;
    if (extensions.hasExtension("XML-Config") == nullptr)
        extensions.load(kucs::cString(KOV_XMLCONFIG_EXTENSION));
}

} // namespace kovapp
