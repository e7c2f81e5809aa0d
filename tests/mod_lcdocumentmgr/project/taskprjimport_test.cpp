// The import task: the new document's hand-over and the refusal of files its reader
// cannot address.
#include "../../kov_core/io/iotesthelpers.h"
#include "mod_lcdocumentmgr/docmgr/cdocument.h"
#include "mod_lcdocumentmgr/project/cprjimporttask.h"
#include "projecttesthelpers.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(cPrjImportTaskTest, WithoutDocumentTakeFails) {
    kovtest::cTempDir dir;
    std::ofstream(dir.path("p.qnb"), std::ios::binary) << "x";
    kdoc::cPrjImportTask task(dir.str("p.qnb"));
    EXPECT_EQ(kovprj::errorText([&] { (void)task.takeDocument(); }), "No document!");
    task.setNewDocumentName(kstd::cAsciiString("document3"));
    EXPECT_EQ(kovtest::text(task.newDocumentName()), "document3");
}

TEST(cPrjImportTaskTest, ABinaryProjectOf4GiBOrMoreIsRefused) {
    kovtest::cTempDir dir;
    const std::string file = dir.path("huge.qnb");
    std::ofstream(file, std::ios::binary).put('x');
    std::filesystem::resize_file(file, 0x100000000ULL); // sparse
    EXPECT_EQ(kovprj::errorText([&] { kdoc::cPrjImportTask task(dir.str("huge.qnb")); }),
              "Project file \"" + file + "\" is larger than 4 GiB.");
}

} // namespace
