// The device record: keys from a definition file's path, item splitting and the ev rule.
#include "kov_core/std/casciistring.h"
#include "kov_core/std/coutofrangeexception.h"
#include "mod_lcchiptree/ccfgdevicefile.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string str(std::string_view v) { return std::string(v); }

TEST(cCfgDeviceFileTest, FillsTheKeysFromTheLastThreeNames) {
    struct {
        const char* path;
        const char* prefix;
        const char* dn;
        const char* mn;
        const char* fm;
        const char* ed;
        const char* ev;
        const char* md;
        const char* pk;
        const char* composite;
        int version;
        std::uint32_t mask;
        const char* icon;
    } const cases[] = {
        {"db/mnAcme.fmFlash/dnX29.pkPLCC32.mdDIL48.edVORTA/ev2,V4,V5X.cfg", "db/mnAcme.fmFlash/",
         "X29", "Acme", "Flash", "VORTA", "2,V4,V5X", "DIL48", "PLCC32", "VORTA.2,V4,V5X.DIL48", 2,
         (2u << 16) | 62u, "V4"},
        // "-V5F" takes V5F's bits away from V5X's; no leading number: version 0.
        {"db/mnAcme.fmFlash/dnX29.pkPLCC32.mdDIL48.edVORTA/evV4-V5F,V5X.cfg", "db/mnAcme.fmFlash/",
         "X29", "Acme", "Flash", "VORTA", "V4-V5F,V5X", "DIL48", "PLCC32", "VORTA.V4-V5F,V5X.DIL48",
         0, 30u, "V4"},
        // ed in small letters, or missing: no mask; version and icon still come from ev.
        {"db/mnAcme.fmFlash/dnX29.edvorta/ev2,V4.cfg", "db/mnAcme.fmFlash/", "X29", "Acme", "Flash",
         "vorta", "2,V4", "", "", "vorta.2,V4.", 2, 0u, "V4"},
        {"db/mnAcme.fmFlash/dnX29/ev2,V4.cfg", "db/mnAcme.fmFlash/", "X29", "Acme", "Flash", "",
         "2,V4", "", "", ".2,V4.", 2, 0u, "V4"},
        // A version without family bits gives no mask.
        {"db/mnA.fmF/dnD.edVORTA/ev7.cfg", "db/mnA.fmF/", "D", "A", "F", "VORTA", "7", "", "",
         "VORTA.7.", 7, 0u, ""},
        // Keys further up are not read; any token beginning with a key counts ("edge").
        {"x/mnOld/mnAcme/edge.dnZ/ev1,QN.cfg", "x/mnOld/mnAcme/", "Z", "Acme", "", "ge", "1,QN", "",
         "", "ge.1,QN.", 1, 0u, "QN"},
        // Backslashes separate as well; absolute paths read the same.
        {"c:\\db\\mnA.fmF\\dnD.edVORTA\\evqn.cfg", "c:\\db\\mnA.fmF\\", "D", "A", "F", "VORTA",
         "qn", "", "", "VORTA.qn.", 0, 63u, "qn"},
        {"/abs/db/mnA.fmF/dnD.edVORTA/ev3,V5P.cfg", "/abs/db/mnA.fmF/", "D", "A", "F", "VORTA",
         "3,V5P", "", "", "VORTA.3,V5P.", 3, (3u << 16) | 16u, "V5P"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        cCfgDeviceFile r;
        r.fromPath(c.path);
        EXPECT_EQ(str(r.prefix()), c.prefix);
        EXPECT_EQ(str(r.prefix()) + str(r.tail()), c.path);
        EXPECT_EQ(r.path(), c.path);
        EXPECT_EQ(str(r.dn()), c.dn);
        EXPECT_EQ(str(r.mn()), c.mn);
        EXPECT_EQ(str(r.fm()), c.fm);
        EXPECT_EQ(str(r.ed()), c.ed);
        EXPECT_EQ(str(r.ev()), c.ev);
        EXPECT_EQ(str(r.md()), c.md);
        EXPECT_EQ(str(r.pk()), c.pk);
        EXPECT_EQ(r.compositeText(), c.composite);
        EXPECT_EQ(r.version(), c.version);
        EXPECT_EQ(r.programmerFamilyMask(), c.mask);
        EXPECT_EQ(str(r.iconName()), c.icon);
        EXPECT_EQ(r.configVersion(), 0u);
    }
}

TEST(cCfgDeviceFileTest, TooFewSeparatorsGiveNoKeysButKeepThePath) {
    for (const char* path : {"db/x.cfg", "/x/y.cfg", "x.cfg", "/dnX.cfg"}) {
        SCOPED_TRACE(path);
        cCfgDeviceFile r;
        r.fromPath(path);
        for (unsigned int part = 0; part <= 7; ++part)
            EXPECT_EQ(r.part(part).value_or("none"), part == 6 ? "none" : "");
        EXPECT_EQ(r.compositeText(), "..");
        EXPECT_EQ(r.version(), 0);
        EXPECT_EQ(r.programmerFamilyMask(), 0u);
        EXPECT_EQ(str(r.prefix()), "");
        EXPECT_EQ(str(r.pathView()), path);
    }
    cCfgDeviceFile empty;
    empty.fromPath("");
    EXPECT_EQ(str(empty.pathView()), "");
}

TEST(cCfgDeviceFileTest, PartNumbersAddressTheKeys) {
    cCfgDeviceFile r;
    r.fromPath("db/mnM.fmF/dnD.pkP.mdMD.edE/evV.cfg");
    const char* expected[] = {"D", "M", "F", "E", "V", "MD", nullptr, "P"};
    for (unsigned int part = 0; part < 8; ++part) {
        SCOPED_TRACE(part);
        if (expected[part] == nullptr)
            EXPECT_FALSE(r.part(part).has_value());
        else
            EXPECT_EQ(r.part(part).value_or("none"), expected[part]);
    }
    EXPECT_FALSE(r.part(8).has_value());
    EXPECT_FALSE(r.part(~0u).has_value());
}

TEST(cCfgDeviceFileTest, TheGrandparentWinsAnAmbiguousKey) {
    cCfgDeviceFile r;
    r.fromPath("db/dnTop.mnA/dnMiddle/dnFile.cfg");
    EXPECT_EQ(str(r.dn()), "Top");
    EXPECT_EQ(str(r.mn()), "A");
}

TEST(cCfgDeviceFileTest, AKeyWithoutValueThrowsAndLeavesTheRecord) {
    struct {
        const char* path;
        const char* key;
    } const cases[] = {
        {"db/mnA.fmF/ev/dnX.cfg", "ev"},
        {"db/mnA.fmF/dnX.pk/ev1.cfg", "pk"},
        {"db/dn/dnX/ev1.cfg", "dn"},
        {"db/mnA/dnX/md.cfg", "md"},
        {"dn/a/b.cfg", "dn"}, // two separators: the prefix is read from its start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(str(cCfgDeviceFile::keyWithoutValue(c.path)), c.key);
        cCfgDeviceFile r;
        r.fromPath("db/mnKeep.fmF/dnD/ev1,V3.cfg");
        EXPECT_THROW(r.fromPath(c.path), kstd::cOutOfRangeException);
        EXPECT_EQ(str(r.mn()), "Keep");
        EXPECT_EQ(r.version(), 1);
    }
    // Not read, too short, or longer than a key: no failure.
    for (const char* path : {"ev/mnA.fmF/dnX/ev1.cfg", "db/x.cfg", "/ev/x.cfg", "db/a/e.v/d.cfg",
                             "db/mnA/dnX/evX.cfg"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(str(cCfgDeviceFile::keyWithoutValue(path)), "");
        cCfgDeviceFile r;
        EXPECT_NO_THROW(r.fromPath(path));
    }
}

TEST(cCfgDeviceFileTest, SplitItemReadsItemsMarkersAndRest) {
    struct {
        const char* text;
        int sign;
        const char* item;
        const char* rest;
    } const cases[] = {
        {"", 0, "", ""},
        {"2,V4,V5X", 0, "2", ",V4,V5X"},
        {",V4,V5X", 0, "V4", ",V5X"},
        {"-V5F,V5X", -1, "V5F", ",V5X"},
        {"V4-V5F", 0, "V4", "-V5F"},
        {"+ V3", 1, "V3", ""},
        {"-+\tV3 x", 1, "V3", " x"},
        {"+-.V3", -1, "V3", ""},
        // No item at all: the whole text, with the last marker's sign.
        {",. -", -1, ",. -", ""},
        {",", 0, ",", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const cCfgDeviceFile::cItem item = cCfgDeviceFile::splitItem(c.text);
        EXPECT_EQ(item.sign, c.sign);
        EXPECT_EQ(str(item.item), c.item);
        EXPECT_EQ(str(item.rest), c.rest);
    }
}

TEST(cCfgDeviceFileTest, IsNumberTakesDigitsOnly) {
    struct {
        const char* text;
        bool number;
        int value;
    } const cases[] = {{"0", true, 0},
                       {"42", true, 42},
                       {"007", true, 7},
                       {"", false, -5},
                       {"4a", false, -5},
                       {"-4", false, -5},
                       {" 4", false, -5},
                       {"2147483647", true, 2147483647},
                       {"99999999999999999999", true, 2147483647}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int value = -5;
        EXPECT_EQ(cCfgDeviceFile::isNumber(c.text, value), c.number);
        EXPECT_EQ(value, c.value);
    }
}

TEST(cCfgDeviceFileTest, FamilyMaskFollowsTheEvRule) {
    struct {
        const char* ev;
        int version;
        std::uint32_t mask;
        const char* icon;
    } const cases[] = {
        {"", 0, 0, ""},
        {"2,V4,V5X", 2, (2u << 16) | 62u, "V4"},
        {"V4-V5F,V5X", 0, 30, "V4"},
        {"2,-V5F,V5X", 2, (2u << 16) | 28u, "V5X"},
        {"7", 7, 0, ""},
        {"QN", 0, 63, "QN"},
        {"qn,v5m", 0, 63, "qn"},
        {"V5m", 0, 0, "V5m"}, // mixed case is no code, but still the icon
        {"1,V3,-QN", 1, 0, "V3"},
        {"3,V5P", 3, (3u << 16) | 16u, "V5P"},
        {"5,X9,V4", 5, (5u << 16) | 2u, "X9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ev);
        std::uint32_t mask = 99;
        std::string_view icon;
        EXPECT_EQ(cCfgDeviceFile::familyMask(c.ev, mask, &icon), c.version);
        EXPECT_EQ(mask, c.mask);
        EXPECT_EQ(str(icon), c.icon);
        EXPECT_EQ(cCfgDeviceFile::familyMask(c.ev, mask, nullptr), c.version);
    }
}

TEST(cCfgDeviceFileTest, ClearEmptiesEverything) {
    cCfgDeviceFile r;
    r.fromPath("db/mnA.fmF/dnD.edVORTA/ev2,V4.cfg");
    r.sortLinks()[2] = {4, 5};
    r.clear();
    EXPECT_EQ(str(r.pathView()), "");
    EXPECT_EQ(str(r.dn()), "");
    EXPECT_EQ(r.version(), 0);
    EXPECT_EQ(r.programmerFamilyMask(), 0u);
    EXPECT_EQ(str(r.iconName()), "");
    EXPECT_EQ(r.sortLinks()[2], cSortlist());
}

} // namespace
