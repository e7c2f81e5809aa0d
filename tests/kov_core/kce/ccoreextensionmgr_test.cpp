// The core-extension manager and its pairs: what a pair owns, the order in which it lets go
// (plug-in, its class loader, then an owned extension), clearing in load order, lookups by
// kind and upper-cased name, and loading extension libraries.
#include "../../support/testpaths.h"
#include "../exceptiontext.h"
#include "kov_core/kce/cabstractcoreextension.h"
#include "kov_core/kce/cabstractendecextension.h"
#include "kov_core/kce/cabstractsaextension.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/cextensionpair.h"
#include "kov_core/kce/cgenericplugin.h"
#include "kov_core/kce/cunsupportedextensionexception.h"
#include "kov_core/kcs/cabstractplugin.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cbuildinfo.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/cabstractendec.h"
#include "kov_core/ucs/cstring.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using tLog = std::vector<std::string>;

class cLoggingExtension : public kce::cAbstractCoreExtension {
public:
    cLoggingExtension(tLog& log, std::string name) : mLog(log), mName(std::move(name)) {}
    ~cLoggingExtension() override { mLog.push_back(mName); }
    [[nodiscard]] ExtensionType extensionType() const override { return EnDec; }
    [[nodiscard]] kstd::cAsciiString description() const override { return mName.c_str(); }
    [[nodiscard]] const kstd::cBuildInfo& buildInfo() const override { return mBuildInfo; }
    [[nodiscard]] bool supports(const kstd::cAsciiString&) const override { return false; }

private:
    tLog& mLog;
    std::string mName;
    kstd::cBuildInfo mBuildInfo;
};

class cLoggingLoader : public kpi::cAbstractClassLoader {
public:
    explicit cLoggingLoader(tLog& log) : kpi::cAbstractClassLoader(kucs::cString("x")), mLog(log) {}
    ~cLoggingLoader() override { mLog.push_back(isUnused() ? "loader" : "loader in use"); }
    kcs::cAbstractComponent* instance(ksa::cReferenceFrame&, kcs::cModuleMgr&) override {
        return nullptr;
    }
    kcs::cAbstractPlugIn* instance(ksa::cReferenceFrame&) override { return nullptr; }
    void getModuleVersion(unsigned int&, unsigned int&) const override {}
    void getModuleKovVersion(unsigned int&, unsigned int&) const override {}

private:
    tLog& mLog;
};

/// A core-extension plug-in that owns its extension.
class cExtensionPlugIn : public kcs::cAbstractPlugIn {
public:
    cExtensionPlugIn(ksa::cReferenceFrame& frame, tLog& log)
        : kcs::cAbstractPlugIn(frame), mLog(log), mExtension(log, "plug-in extension") {}
    ~cExtensionPlugIn() override { mLog.push_back("plug-in"); }
    [[nodiscard]] bool isCoreExtension() const override { return true; }
    [[nodiscard]] const kce::cAbstractCoreExtension& coreExtension() const override {
        return mExtension;
    }

private:
    tLog& mLog;
    cLoggingExtension mExtension;
};

/// A plug-in made through a loader, as the loader hands it out.
kstd::tAutoPtr<kcs::cAbstractPlugIn> loadedPlugIn(ksa::cReferenceFrame& frame, tLog& log) {
    auto* loader = new cLoggingLoader(log);
    kstd::tAutoPtr<kcs::cAbstractPlugIn> plugIn(new cExtensionPlugIn(frame, log));
    loader->incRef();
    plugIn->setClassLoader(loader, "");
    return plugIn;
}

} // namespace

TEST(cExtensionPairTest, ReleasesPlugInThenItsLoaderOrItsOwnExtension) {
    tLog log;
    ksa::cReferenceFrame frame;
    {
        kstd::tAutoPtr<kcs::cAbstractPlugIn> plugIn = loadedPlugIn(frame, log);
        const kce::cAbstractCoreExtension* extension = &plugIn->coreExtension();
        const kce::cExtensionPair pair(plugIn);
        EXPECT_EQ(&pair.extension(), extension);
    }
    EXPECT_EQ(log, (tLog{"plug-in", "plug-in extension", "loader"}));

    log.clear();
    {
        kstd::tAutoPtr<kce::cAbstractCoreExtension> own(new cLoggingExtension(log, "own"));
        const kce::cExtensionPair pair(own);
        EXPECT_EQ(pair.extension().description(), "own");
    }
    EXPECT_EQ(log, (tLog{"own"}));

    EXPECT_THROW({ const kce::cExtensionPair pair{kstd::tAutoPtr<kce::cAbstractCoreExtension>()}; },
                 kstd::cBugException);
}

TEST(cExtensionPairTest, PlugInWithoutExtensionIsRefusedAndItsLibraryUnloaded) {
    const std::string path = std::string(KOV_FIXTURE_DIR) + "/libKovFixturePlugIn.so";
    ksa::cReferenceFrame frame;
    kstd::tAutoPtr<kpi::cAbstractClassLoader> loader =
        kpi::cPlatform::createClassLoader(kucs::cString(path.c_str()));
    kstd::tAutoPtr<kcs::cAbstractPlugIn> plugIn(loader->instance(frame));
    plugIn->setClassLoader(loader.release(), "");
    try {
        const kce::cExtensionPair pair(plugIn);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Module (\"KovFixturePlugIn\") does not provide core extension functionality.");
    }
    EXPECT_EQ(::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST(cCoreExtensionMgrTest, ClearReleasesAllPairsInLoadOrderAndStaysUsable) {
    tLog log;
    ksa::cReferenceFrame frame;
    {
        kce::cCoreExtensionMgr mgr;
        mgr.clear(); // nothing to release
        mgr.add(kstd::tAutoPtr<kce::cAbstractCoreExtension>(new cLoggingExtension(log, "first")));
        mgr.add(kstd::tAutoPtr<kce::cAbstractCoreExtension>(new cLoggingExtension(log, "second")));
        EXPECT_TRUE(log.empty());
        mgr.clear();
        EXPECT_EQ(log, (tLog{"first", "second"}));

        log.clear();
        mgr.add(kstd::tAutoPtr<kce::cAbstractCoreExtension>(new cLoggingExtension(log, "third")));
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (tLog{"third"})) << "the destructor releases what is left";
}

namespace {

/// A serializer extension serving one upper-case name; logs what it is asked and made with.
class cNamedSAExtension : public kce::cAbstractSAExtension {
public:
    cNamedSAExtension(tLog& log, const char* tag, const char* name)
        : mLog(log), mTag(tag), mName(name) {}
    [[nodiscard]] kstd::cAsciiString description() const override { return mTag; }
    [[nodiscard]] const kstd::cBuildInfo& buildInfo() const override { return mBuildInfo; }
    [[nodiscard]] bool supports(const kstd::cAsciiString& name) const override {
        mLog.push_back(std::string(mTag) + " asked " + name.c_str());
        return name == mName;
    }
    void provides(kstd::tVector<kstd::cAsciiString>& names) const override { names.append(mName); }
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractSerializer>
    createSerializer(const kstd::cAsciiString& argument) const override {
        mLog.push_back(std::string(mTag) + " serializer " + argument.c_str());
        return kstd::tAutoPtr<ksa::cAbstractSerializer>(new ksa::cSerializeBinary());
    }
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractDeserializer>
    createDeserializer(const kucs::cString&) const override {
        mLog.push_back(std::string(mTag) + " file");
        return {};
    }
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractDeserializer>
    createDeserializer(const kstd::tConstArrayRef<char>& data) const override {
        mLog.push_back(std::string(mTag) + " data " + std::to_string(data.size()));
        return {};
    }

private:
    tLog& mLog;
    const char* mTag;
    const char* mName;
    kstd::cBuildInfo mBuildInfo;
};

/// An encoder extension that serves every name and logs the names it is given.
class cAnyEnDecExtension : public kce::cAbstractEnDecExtension {
public:
    explicit cAnyEnDecExtension(tLog& log) : mLog(log) {}
    [[nodiscard]] kstd::cAsciiString description() const override { return "any"; }
    [[nodiscard]] const kstd::cBuildInfo& buildInfo() const override { return mBuildInfo; }
    [[nodiscard]] bool supports(const kstd::cAsciiString& name) const override {
        return name == "LATIN-X";
    }
    [[nodiscard]] kstd::tAutoPtr<kucs::cAbstractEnDec>
    createEnDec(const kstd::cAsciiString& name) const override {
        mLog.push_back(std::string("endec ") + name.c_str());
        return {};
    }

private:
    tLog& mLog;
    kstd::cBuildInfo mBuildInfo;
};

template <class T> kstd::tAutoPtr<kce::cAbstractCoreExtension> own(T* extension) {
    return kstd::tAutoPtr<kce::cAbstractCoreExtension>(extension);
}

/// The unsupported-extension exception fn raises; fails the test when it raises none.
template <class F> kce::cUnsupportedExtensionException unsupported(F fn) {
    try {
        fn();
    } catch (const kce::cUnsupportedExtensionException& e) {
        return e;
    }
    ADD_FAILURE() << "no cUnsupportedExtensionException";
    return kce::cUnsupportedExtensionException("", "", false);
}

const std::string cFixtureDir = KOV_FIXTURE_DIR;

bool isLoaded(const std::string& file) {
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle != nullptr;
}

} // namespace

TEST(cCoreExtensionMgrTest, LookupsUpperCaseTheNameAndTakeTheFirstOfTheKind) {
    tLog log;
    kce::cCoreExtensionMgr mgr;
    // An encoder extension serving "XML-CONFIG" must not answer a serializer lookup.
    mgr.add(own(new cAnyEnDecExtension(log)));
    mgr.add(own(new cNamedSAExtension(log, "first", "XML-CONFIG")));
    mgr.add(own(new cNamedSAExtension(log, "second", "XML-CONFIG")));

    kstd::tAutoPtr<ksa::cAbstractSerializer> serializer = mgr.createSerializer("xml-Config", "arg");
    EXPECT_NE(serializer.get(), nullptr);
    EXPECT_EQ(log, (tLog{"first asked XML-CONFIG", "first serializer arg"}));

    log.clear();
    const char data[] = "abc";
    (void)mgr.createDeserializer("Xml-Config",
                                 kstd::tConstArrayRef<char>(kstd::cConstCStringRef(data, 3), 0));
    (void)mgr.createDeserializer("XML-CONFIG", kucs::cString("/tmp/x"));
    EXPECT_EQ(log, (tLog{"first asked XML-CONFIG", "first data 3", "first asked XML-CONFIG",
                         "first file"}));

    const kce::cAbstractCoreExtension* found = mgr.hasExtension("xml-config");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->description(), "first");
    EXPECT_EQ(mgr.hasExtension("json"), nullptr);

    kstd::tVector<kstd::cAsciiString> names;
    mgr.provides(kce::cAbstractCoreExtension::Serializer, names);
    ASSERT_EQ(names.size(), 2U);
    EXPECT_EQ(names[0], "XML-CONFIG");
    mgr.provides(kce::cAbstractCoreExtension::NetAddress, names);
    EXPECT_EQ(names.size(), 2U);
}

TEST(cCoreExtensionMgrTest, MissingExtensionNamesKindNameAndWhetherTheKindExists) {
    tLog log;
    kce::cCoreExtensionMgr mgr;
    mgr.add(own(new cAnyEnDecExtension(log)));

    kce::cUnsupportedExtensionException none =
        unsupported([&] { (void)mgr.createSerializer("Xml-Config", ""); });
    EXPECT_EQ(none.className(), "serializer");
    EXPECT_EQ(none.extensionName(), "Xml-Config");
    EXPECT_FALSE(none.otherExtensionsFound());
    EXPECT_EQ(kovtest::exceptionText(none), "No serializer of type \"Xml-Config\" found!");
    EXPECT_EQ(none.typeName(), "cUnsupportedExtensionException");
    EXPECT_EQ(none.type(), kstd::cAbstractException::Bug);

    mgr.add(own(new cNamedSAExtension(log, "xml", "XML-CONFIG")));
    kce::cUnsupportedExtensionException other =
        unsupported([&] { (void)mgr.createDeserializer("json", kucs::cString("/tmp/x")); });
    EXPECT_TRUE(other.otherExtensionsFound());
    EXPECT_EQ(other.extensionName(), "json");

    // Encoders: the extension gets the upper-cased name, and so does the error.
    log.clear();
    (void)mgr.createEnDec("latin-x");
    EXPECT_EQ(log, (tLog{"endec LATIN-X"}));
    kce::cUnsupportedExtensionException endec =
        unsupported([&] { (void)mgr.createEnDec("utf-9"); });
    EXPECT_EQ(endec.extensionName(), "UTF-9");
    EXPECT_EQ(kovtest::exceptionText(endec), "No Encoder / Decoder of type \"UTF-9\" found!");
    EXPECT_TRUE(endec.otherExtensionsFound());
}

TEST(cCoreExtensionMgrTest, GenericPlugInIsAnEncoderExtensionThatServesNoName) {
    ksa::cReferenceFrame frame;
    const kce::cGenericPlugIn plugIn(frame, "generic");
    EXPECT_TRUE(plugIn.isCoreExtension());
    EXPECT_EQ(plugIn.coreExtension().extensionType(), kce::cAbstractCoreExtension::EnDec);
    EXPECT_EQ(plugIn.coreExtension().description(), "generic");

    kce::cCoreExtensionMgr mgr;
    mgr.add(own(new kce::cGenericExtension("generic", kce::cAbstractCoreExtension::EnDec)));
    EXPECT_EQ(mgr.hasExtension("GENERIC"), nullptr);
    kce::cUnsupportedExtensionException e = unsupported([&] { (void)mgr.createEnDec("generic"); });
    EXPECT_TRUE(e.otherExtensionsFound());
}

TEST(cCoreExtensionMgrTest, LoadsExtensionLibraryAndClearUnloadsIt) {
    const std::string file = cFixtureDir + "/libKovFixtureCoreExtension.so";
    const kucs::cString path((cFixtureDir + "/KovFixtureCoreExtension").c_str());
    kce::cCoreExtensionMgr mgr;
    EXPECT_TRUE(mgr.has(path));
    EXPECT_FALSE(mgr.has(kucs::cString((cFixtureDir + "/KovFixtureMissing").c_str())));
    EXPECT_FALSE(isLoaded(file));

    ksa::cReferenceFrame frame;
    kcs::cAbstractModule& plugIn = mgr.load(path, frame);
    EXPECT_TRUE(plugIn.isPlugIn());
    EXPECT_EQ(plugIn.info().name(), "KovFixtureCoreExtension");
    mgr.load(kstd::cAsciiString(file.c_str()), frame); // loaded twice: listed twice
    EXPECT_TRUE(isLoaded(file));

    kstd::tVector<kstd::cAsciiString> names;
    mgr.provides(kce::cAbstractCoreExtension::Serializer, names);
    EXPECT_EQ(names.size(), 2U);
    ASSERT_NE(mgr.hasExtension("fixture-binary"), nullptr);
    kstd::tAutoPtr<ksa::cAbstractSerializer> serializer =
        mgr.createSerializer("Fixture-Binary", "");
    EXPECT_NE(dynamic_cast<ksa::cSerializeBinary*>(serializer.get()), nullptr);
    // The extension's own failure passes on unchanged.
    try {
        (void)mgr.createDeserializer("FIXTURE-BINARY", kucs::cString("/tmp/x"));
        ADD_FAILURE() << "no exception";
    } catch (const kce::cUnsupportedExtensionException&) {
        ADD_FAILURE() << "lookup failed";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "The operation \"createDeserializer(file)\" is not supported!");
    }

    mgr.clear();
    EXPECT_FALSE(isLoaded(file));
    EXPECT_EQ(mgr.hasExtension("FIXTURE-BINARY"), nullptr);
}

TEST(cCoreExtensionMgrTest, LoadRefusesPlugInsThatAreNoCoreExtension) {
    const std::string file = cFixtureDir + "/libKovFixturePlugIn.so";
    const std::string path = cFixtureDir + "/KovFixturePlugIn";
    kce::cCoreExtensionMgr mgr;
    try {
        mgr.load(kucs::cString(path.c_str()));
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e),
                  "Module (\"" + path + "\") does not provide core extension functionality.");
    }
    EXPECT_FALSE(isLoaded(file));
    EXPECT_EQ(mgr.hasExtension("FIXTURE-BINARY"), nullptr);

    // A missing library fails in the class loader; nothing is listed.
    EXPECT_THROW(mgr.load(kucs::cString((cFixtureDir + "/KovFixtureMissing").c_str())),
                 kstd::cRuntimeException);
}
