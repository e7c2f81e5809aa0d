// Helpers of the XML-Config tests: writers and readers from the extension loaded through
// the core-extension manager, the text of a written document (checked with xmllint when it
// is installed), the tree a reader sees, and the texts of an exception chain.
#pragma once

#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "../kov_core/io/iotesthelpers.h"
#include "../serialization_dom/vsadump.h"
#include "../support/testpaths.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "serialization_dom/cserializedom.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <sys/wait.h>

namespace kovxml {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// The first line of every document the writer produces.
inline const std::string declaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n";

/// Loads the extension for the whole test run.
class cXMLConfigEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        kpi::system().coreExtensionMgr.load(kucs::cString(KOV_XMLCONFIG_EXTENSION));
    }
    void TearDown() override { kpi::cSystem::cleanup(); }
};

inline kstd::tAutoPtr<ksa::cAbstractSerializer> newWriter(const char* root = "Root") {
    return kpi::system().coreExtensionMgr.createSerializer("XML-Config", root);
}

inline tByteArray bytesOf(const std::string& s) {
    tByteArray a;
    if (!s.empty())
        a.append(s.data(), static_cast<unsigned int>(s.size()));
    return a;
}

inline kstd::tAutoPtr<ksa::cAbstractDeserializer> newReader(const std::string& text) {
    const tByteArray bytes = bytesOf(text);
    return kpi::system().coreExtensionMgr.createDeserializer("XML-Config",
                                                             kstd::tConstArrayRef<char>(bytes, 0));
}

/// Fails the test when xmllint finds text not well-formed; says once that the check is
/// skipped when xmllint is not installed.
inline void expectWellFormed(const std::string& text) {
    static const bool available = std::system("command -v xmllint >/dev/null 2>&1") == 0;
    if (!available) {
        static bool told = false;
        if (!told)
            std::cout << "xmllint is not installed: documents are not checked with it\n";
        told = true;
        return;
    }
    kovtest::cTempDir dir;
    const std::string path = dir.path("doc.xml");
    kovtest::writeFile(path, text);
    FILE* pipe = ::popen(("xmllint --noout '" + path + "' 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string report;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        report += buffer;
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "xmllint: " << report << "document:\n"
        << text;
}

/// The document of writer, checked to be well-formed.
inline std::string documentOf(ksa::cAbstractSerializer& writer) {
    const auto data = writer.data();
    const std::string text =
        data.length() == 0 ? std::string()
                           : std::string(data.proxyProvideData(0, data.length()), data.length());
    expectWellFormed(text);
    return text;
}

/// The elements the reader has in its current context, as vsadump writes them.
inline std::string treeOf(ksa::cAbstractDeserializer& reader) {
    ksa::cSerializeDOM tree;
    reader.reserialize(tree);
    return kovtest::dumpChildren(tree.rootContext());
}

/// The texts of the exception and its causes, first to last, joined by " | ".
inline std::string chainOf(const kstd::cAbstractException& e) {
    std::string out = kovtest::exceptionText(e);
    for (const kstd::cAbstractException* cause = e.history(); cause != nullptr;
         cause = cause->history())
        out += " | " + kovtest::exceptionText(*cause);
    return out;
}

/// The tree read from text, or "error: " and the chain of the exception reading raises.
inline std::string treeOf(const std::string& text) {
    try {
        return treeOf(*newReader(text));
    } catch (const kstd::cAbstractException& e) {
        return "error: " + chainOf(e);
    }
}

/// The chain of the exception reading text raises; "none" when it reads. Debug output
/// (stack traces of range errors) is kept out of the test log.
inline std::string readError(const std::string& text) {
    kovtest::cDebugCapture quiet;
    try {
        (void)newReader(text);
    } catch (const kstd::cAbstractException& e) {
        return chainOf(e);
    }
    return "none";
}

/// Whether text starts with prefix.
inline bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace kovxml
