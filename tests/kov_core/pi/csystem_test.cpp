// The system singleton: one facade until cleanup, the defaults it holds, and a fresh
// singleton after cleanup.
#include "kov_core/pi/csystem.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/ucs/cabstractendec.h"
#include "kov_core/ucs/cstring.h"

#include <gtest/gtest.h>

TEST(cSystemTest, ReturnsTheSameFacadeAndServicesOnEveryCall) {
    kpi::cSystem& first = kpi::system();
    kpi::cSystem& second = kpi::system();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&first.defaults.numberFormat, &second.defaults.numberFormat);
    EXPECT_EQ(&first.defaults.endec, &second.defaults.endec);
    EXPECT_EQ(&kstd::cNumberConversionFormat::getGlobalDefaultNumberConversionFormat(),
              &first.defaults.numberFormat);
}

TEST(cSystemTest, DefaultsAreBaseTenAndUTF8) {
    kpi::cSystem& sys = kpi::system();
    EXPECT_EQ(sys.defaults.numberFormat.base(), 10u);
    EXPECT_EQ(sys.defaults.endec.name(), "Endec-UTF8");
    kucs::cAbstractEnDec::tByteArray bytes;
    kucs::cString euro;
    euro.append(0x20ACu);
    sys.defaults.endec.encode(euro, bytes);
    EXPECT_EQ(bytes.length(), 3u);
}

TEST(cSystemTest, CleanupTearsDownAndTheNextCallBuildsAFreshSingleton) {
    kpi::system().defaults.numberFormat.setBase(16);
    kucs::cString s;
    s.setNum(255);
    EXPECT_EQ(s, "ff") << "strings write with the singleton's format";

    kpi::cSystem::cleanup();
    kpi::cSystem::cleanup(); // nothing left to tear down
    EXPECT_EQ(kpi::system().defaults.numberFormat.base(), 10u);
    s.setNum(255);
    EXPECT_EQ(s, "255");
}
