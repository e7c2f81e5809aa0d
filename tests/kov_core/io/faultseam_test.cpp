// The file layer's fault seam: which step of which path fails, from which count on, and that
// nothing fails once it is disarmed.
#include "../../support/filefaults.h"
#include "iotesthelpers.h"
#include "kov_core/io/cfile.h"
#include "kov_core/io/cfs.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/coserrorexception.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>

namespace {

/// Writes text in two writes to a new file at path; the OS error code it failed with, or 0.
int writeTwice(const std::string& path, const std::string& text) {
    try {
        kio::cFile file(kpi::system().fileSystem, kucs::cString(path.c_str()));
        file.open(kucs::cString(path.c_str()), kio::OpenWriteFs, kio::CreateUpdate,
                  kio::WriteTruncate, true);
        file.write(text.data(), text.size());
        file.write(text.data(), text.size());
        file.close();
    } catch (const kstd::cAbstractException& e) {
        const kstd::cAbstractException* os = e.has("cOSErrorException");
        return os != nullptr ? static_cast<const kstd::cOSErrorException*>(os)->osErrorCode()
                             : -1;
    }
    return 0;
}

TEST(cFaultSeamTest, FailsTheArmedStepOfThePathFromItsCountOnUntilDisarmed) {
    kovtest::cTempDir dir;
    const std::string target = dir.path("target");
    const std::string other = dir.path("other");
    {
        const kovtest::cArmedFault fault({kio::faults::cStep::Write, "write", ENOSPC}, target, 2);
        EXPECT_EQ(writeTwice(other, "x"), 0) << "another path";
        EXPECT_EQ(writeTwice(target, "x"), ENOSPC) << "the second write";
        EXPECT_EQ(kovtest::readFile(target), "x");
        EXPECT_EQ(writeTwice(target + ".tmp-1", "x"), ENOSPC) << "a path that begins so, later";
        EXPECT_EQ(kio::faults::counted(), 3u);
    }
    EXPECT_EQ(writeTwice(target, "y"), 0);
    EXPECT_EQ(kovtest::readFile(target), "yy");
    {
        const kovtest::cArmedFault fault({kio::faults::cStep::Open, "open", EROFS}, target);
        EXPECT_EQ(writeTwice(target, "z"), EROFS);
        EXPECT_EQ(kovtest::readFile(target), "yy") << "a failed open changes nothing";
    }
}

} // namespace
