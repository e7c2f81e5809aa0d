// Memory models: the levels, page size and address space of each of the five models, what
// create() makes, the linking of the levels, where a byte lands in the tree, and the failures
// of a model without levels.
#include "../kov_core/exceptiontext.h"
#include "kov_core/std/cbugexception.h"
#include "lib_vmm/core/cvmmpage.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/layout/cvmmmemorymodels.h"

#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

namespace {

struct sModelCase {
    const char* name;
    std::function<kstd::tAutoPtr<cVMMAbstractMemoryModel>()> make;
    unsigned int levels;
    std::uint32_t pageSize;
    std::uint32_t space;
};

template <class M> kstd::tAutoPtr<cVMMAbstractMemoryModel> makeModel() {
    return kstd::tAutoPtr<cVMMAbstractMemoryModel>(new M);
}

const sModelCase kModels[] = {
    {"16-bit fast", makeModel<cVMM16BitFast>, 2, 256, 0xFFFF},
    {"32-bit 128k", makeModel<cVMM32Bit128k>, 3, 131072, 0xFFFFFFFF},
    {"32-bit compact", makeModel<cVMM32BitCompact>, 3, 4096, 0xFFFFFFFF},
    {"32-bit fast", makeModel<cVMM32BitFast>, 3, 4096, 0xFFFFFFFF},
    {"32-bit small", makeModel<cVMM32BitSmall>, 3, 256, 0xFFFFFFFF},
};

/// A model whose constructor adds no level; linking it or not.
class cEmptyModel : public cVMMAbstractMemoryModel {
public:
    explicit cEmptyModel(bool link) {
        if (link)
            createIndex();
    }
    kstd::tAutoPtr<cVMMAbstractMemoryModel> create() const override {
        return kstd::tAutoPtr<cVMMAbstractMemoryModel>(new cEmptyModel(false));
    }
};

} // namespace

TEST(cVMMMemoryModelTest, LevelsPageSizeAndSpaceOfEachModel) {
    for (const sModelCase& c : kModels) {
        SCOPED_TRACE(c.name);
        const kstd::tAutoPtr<cVMMAbstractMemoryModel> model = c.make();
        unsigned int levels = 0;
        std::uint32_t space = 0;
        const cVMMPageBase* level = &model->firstTranslator();
        for (; level->getNextTranslator(); level = level->getNextTranslator()) {
            ++levels;
            space |= level->getAddrMask();
            EXPECT_EQ(level->isPage(), nullptr);
        }
        EXPECT_EQ(level, &model->lastTranslator());
        EXPECT_NE(level->isPage(), nullptr);
        EXPECT_EQ(levels + 1, c.levels);
        EXPECT_EQ((space | level->getAddrMask()), c.space);
        EXPECT_EQ(model->addressSpaceMask(), c.space);
        EXPECT_EQ(level->getMaxSize(), c.pageSize);
        EXPECT_FALSE(model->description().empty());

        const cVMMPhysical vm(c.make(), 0);
        EXPECT_EQ(vm.pageSize(), c.pageSize);
        EXPECT_EQ(vm.logicalSize(), c.space);
    }
}

TEST(cVMMMemoryModelTest, CreateMakesAnEmptyModelOfTheSameClass) {
    for (const sModelCase& c : kModels) {
        SCOPED_TRACE(c.name);
        cVMMPhysical vm(c.make(), 0);
        vm.setByte(0x1234, 'x'); // the original holds a page; the new model holds none
        const kstd::tAutoPtr<cVMMAbstractMemoryModel> fresh = vm.memoryModel().create();
        const auto& freshModel = *fresh;
        const auto& model = vm.memoryModel();
        EXPECT_EQ(typeid(freshModel), typeid(model));
        EXPECT_EQ(fresh->firstTranslator().getPageRecursive(0x1234), nullptr);
        EXPECT_EQ(fresh->lastTranslator().getMaxSize(), c.pageSize);
    }
}

TEST(cVMMMemoryModelTest, ByteOf128kModelLandsInItsTableSlot) {
    const std::uint32_t a = 0x3C5E1234;
    cVMMPhysical vm(makeModel<cVMM32Bit128k>(), 0);
    vm.setByte(a, 'x');
    cVMMPageBase* const table = vm.memoryModel().firstTranslator().getPageObject(a);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getVAddr(), a & 0xFF000000);
    EXPECT_EQ(table->getAddrShift(), 17u); // slot (a & 0x00FE0000) >> 17 of 128
    EXPECT_EQ(table->getMaxSize(), 128u);
    cVMMPageBase* const page = table->getPageObject(a);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page, vm.getPage(a));
    EXPECT_EQ(page->getVAddr(), a & ~0x1FFFFu);
}

TEST(cVMMMemoryModelTest, ModelWithoutLevelsFails) {
    try {
        cEmptyModel linked(true);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cBugException& e) {
        EXPECT_NE(kovtest::exceptionText(e).find("Invalid empty address translation map!"),
                  std::string::npos);
    }
    const cEmptyModel unlinked(false);
    EXPECT_THROW((void)unlinked.firstTranslator(), kstd::cBugException);
    EXPECT_THROW((void)unlinked.lastTranslator(), kstd::cBugException);
}
