// Test helpers of project exports: a real document of the component with the buffers
// "Flash" (physical) and "Win" (a window onto it), a file and a parameter resource, the log
// recorded, the XML-Config extension loaded, and helpers that run exports to their end.
#pragma once

#include "../../support/testpaths.h"
#include "../docmgr/documenttesthelpers.h"
#include "../jobctrl/jobctrltesthelpers.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmmmva/cdmvmmphysical.h"
#include "mod_lcdocumentmgr/project/cprjmultistep.h"
#include "mod_lcdocumentmgr/project/export/cexportdialog.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace kovprj {

/// The description script of the test documents.
inline constexpr const char* cProjectScript =
    "newModel(\"Buffer\"); cVMMPhysModel Flash(0xFF); cVMMLogicalModel Win(Flash, 0x10, 0x20);"
    "closeModel(); rsAddFile(\"Readme\", \"readme.bin\"); int Count = 5; rsAddParam(Count);"
    "pause();";

/// The whole content of a file.
inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The standard output of a shell command and its exit status.
inline std::string shell(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr)
        return out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p) != nullptr)
        out += buffer;
    const int rc = ::pclose(p);
    if (status != nullptr)
        *status = rc;
    return out;
}

/// Loads the XML-Config extension unless it is there already.
inline void needXmlExtension() {
    kce::cCoreExtensionMgr& extensions = kpi::system().coreExtensionMgr;
    if (extensions.hasExtension("XML-Config") == nullptr)
        extensions.load(kucs::cString(KOV_XMLCONFIG_EXTENSION));
}

/// A document made from cProjectScript (with "readme.bin" beside it) and the log recorded.
class cProjectTest : public kovdoc::cDocumentTest {
protected:
    cProjectTest() {
        needXmlExtension();
        consumer.connect(journal.logger());
    }

    /// The document of cProjectScript; readme holds the bytes of "readme.bin".
    kdoc::cDocument& makeDocument(const std::string& readme = "readme") {
        std::filesystem::create_directories(dir.path("db/dn.CHIP"));
        std::ofstream(dir.path("db/dn.CHIP/readme.bin"), std::ios::binary) << readme;
        const std::string key = create("db/dn.CHIP/dev.ksl", cProjectScript);
        run();
        EXPECT_TRUE(app.reported.empty()) << app.reported.front();
        return document(key);
    }
    /// The physical buffer "Flash" of doc.
    static cVMMPhysical& flash(kdoc::cDocument& doc) {
        kmva::cAbstractNodeUI* node =
            doc.docData().model().tryFindNode("Buffer.Flash", kcs::cComponentAddr(0, 0));
        EXPECT_NE(node, nullptr);
        return kmva::cDMVMMPhysical(*node).object();
    }
    /// The export-flags blob of the dialog's options with the given changes.
    kdoc::cExportDialog::tBytes flags(kdoc::cDocument& doc,
                                      const std::map<std::string, bool>& options = {}) {
        kdoc::cExportDialog dialog(comp.docMgrModel(), &doc);
        for (const auto& [name, value] : options) {
            kmva::cAbstractNodeUI* option =
                dialog.optionsModel().tryFindNode(name.c_str(), kcs::cComponentAddr());
            EXPECT_NE(option, nullptr) << name;
            kdoc::cExportDialog::tBoolNode view(*option);
            view = value;
        }
        return dialog.exportFlags();
    }
    /// Starts job on doc for file and runs the queue until the export task is gone.
    void runExport(kdoc::cDocument& doc, const std::string& file,
                   kstd::tAutoPtr<kdoc::cPrjMultiStep> job) {
        doc.startExport(kucs::cString(file.c_str()), job);
        runExportToEnd(doc);
    }
    /// Runs the queue while doc has an export task (at most 200 rounds), then 2 more.
    static void runExportToEnd(kdoc::cDocument& doc) {
        std::int64_t percent = 0;
        kucs::cLIMessage message;
        for (int i = 0; i < 200 && doc.exportStatus(percent, message); ++i)
            run(1);
        run(2);
    }

    kovjob::cLogConsumer consumer;
};

} // namespace kovprj
