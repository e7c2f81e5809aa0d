// Member-wise copies of the file-system value types: a copied path or directory entry owns
// its own text and keeps it when the source changes or goes.
#include "kov_core/io/cdirinfo.h"
#include "kov_core/io/cfs.h"
#include "kov_core/io/cpath.h"

#include <gtest/gtest.h>
#include <memory>

TEST(cPathTest, CopiesKeepTheirTextWhenTheSourceChangesOrGoes) {
    auto source = std::make_unique<kio::cPath>(kucs::cString("C:/opt/kov/lib"), true);
    const kio::cPath copy(*source);
    kio::cPath assigned(kucs::cString("other"), true);
    assigned = *source;

    source->set(kucs::cString("/changed"), true);
    EXPECT_EQ(copy.path(), "C:/opt/kov/lib/");
    EXPECT_EQ(copy.driveLetter(), 'C');
    source.reset();
    EXPECT_EQ(assigned.path(), "C:/opt/kov/lib/");
    EXPECT_EQ(assigned, copy);
}

TEST(cDirInfoTest, CopiesShareTheFileSystemAndOwnTheirPath) {
    const kio::cFs fs;
    auto source = std::make_unique<kio::cDirInfo>(fs);
    source->appendPath("/data/chips");
    const kio::cDirInfo copy(*source);
    EXPECT_EQ(copy, *source) << "same path on the same file-system object";
    EXPECT_FALSE(copy.isStackedPath());

    kio::cDirInfo assigned(kucs::cString("/stacked"), kio::cDirInfo::StackedPath);
    const kio::cDirInfo stackedCopy(assigned);
    EXPECT_TRUE(stackedCopy.isStackedPath());
    assigned = *source;
    EXPECT_FALSE(assigned.isStackedPath());

    source->appendPath("/more");
    EXPECT_EQ(static_cast<kucs::cString>(copy), "/data/chips");
    source.reset();
    EXPECT_EQ(static_cast<kucs::cString>(assigned), "/data/chips");
    EXPECT_EQ(assigned, copy);
}
