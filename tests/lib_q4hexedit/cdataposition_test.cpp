// Positions in a buffer: construction from bits, steps with wrapping, ordering and ranges.
#include "lib_q4hexedit/cdataposition.h"

#include <gtest/gtest.h>

namespace {

TEST(cDataPositionTest, ConstructsFromAddressAndBits) {
    struct {
        std::uint32_t address, bits, wantAddress, wantBit;
    } const cases[] = {
        {0x10, 0, 0x10, 0},
        {0x10, 4, 0x10, 4},
        {0x10, 12, 0x11, 4},
        {0xFFFFFFFF, 8, 0, 0}, // the address wraps
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        const cDataPosition p(c.address, c.bits);
        EXPECT_EQ(p.address(), c.wantAddress);
        EXPECT_EQ(p.bit(), c.wantBit);
        EXPECT_FALSE(p.wrapped());
    }
}

TEST(cDataPositionTest, StepsCarryIntoTheAddressAndRecordWrapping) {
    struct {
        const char* name;
        cDataPosition from;
        bool forward;
        std::uint32_t bits;
        std::uint32_t wantAddress, wantBit;
        bool wantWrapped;
    } const cases[] = {
        {"digit forward", cDataPosition(0x10, 0), true, 4, 0x10, 4, false},
        {"digit carries", cDataPosition(0x10, 4), true, 4, 0x11, 0, false},
        {"row forward", cDataPosition(0x10, 4), true, 16 * 8, 0x20, 4, false},
        {"past the top", cDataPosition(0xFFFFFFFF, 4), true, 4, 0, 0, true},
        {"digit back", cDataPosition(0x11, 0), false, 4, 0x10, 4, false},
        {"back to zero", cDataPosition(0, 4), false, 4, 0, 0, false},
        {"below zero", cDataPosition(0, 0), false, 8, 0xFFFFFFFF, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cDataPosition p = c.from;
        if (c.forward)
            p.advance(c.bits);
        else
            p.stepBack(c.bits);
        EXPECT_EQ(p.address(), c.wantAddress);
        EXPECT_EQ(p.bit(), c.wantBit);
        EXPECT_EQ(p.wrapped(), c.wantWrapped);
    }
}

TEST(cDataPositionTest, OrdersByAddressThenBitIgnoringTheFlag) {
    cDataPosition wrapped(0xFFFFFFFF, 4);
    wrapped.advance(4);
    EXPECT_TRUE(wrapped.wrapped());
    EXPECT_EQ(wrapped, cDataPosition(0, 0));
    EXPECT_LT(cDataPosition(0x10, 4), cDataPosition(0x11, 0));
    EXPECT_LT(cDataPosition(0x10, 0), cDataPosition(0x10, 4));
    EXPECT_LE(cDataPosition(0x10, 4), cDataPosition(0x10, 4));
    EXPECT_GT(cDataPosition(0x11, 0), cDataPosition(0x10, 7));
    EXPECT_GE(cDataPosition(0x11, 0), cDataPosition(0x11, 0));
    EXPECT_NE(cDataPosition(0x11, 0), cDataPosition(0x11, 4));
}

TEST(cDataPositionTest, IsWithinHalfOpenRangeWithoutWrapping) {
    const cDataPosition cell(0x10, 0);
    EXPECT_TRUE(cDataPosition(0x10, 0).isWithin(cell, 16));
    EXPECT_TRUE(cDataPosition(0x11, 4).isWithin(cell, 16));
    EXPECT_FALSE(cDataPosition(0x12, 0).isWithin(cell, 16));
    EXPECT_FALSE(cDataPosition(0x0F, 4).isWithin(cell, 16));
    // The last byte of the space is a whole cell: its end does not wrap to 0.
    EXPECT_TRUE(cDataPosition(0xFFFFFFFF, 4).isWithin(cDataPosition(0xFFFFFFFF, 0), 8));
    EXPECT_FALSE(cDataPosition(0, 0).isWithin(cDataPosition(0xFFFFFFFF, 0), 8));
}

} // namespace
