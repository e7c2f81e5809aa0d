// Date-times: construction in UTC and local time, local views, the pattern formatter and
// the serialized record (checked item by item through a recording serializer).
#include "../scopedtimezone.h"
#include "kov_core/pi/csystime.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/csaexceptions.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cdatetime.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/coutofrangeexception.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using kstd::cDate;
using kstd::cDateTime;
using kstd::cTime;

namespace {

/// One item of the recorded stream: a label or an unsigned 64-bit value.
struct Item {
    bool isLabel;
    std::string label;
    std::uint64_t value;
};

/// Records labels and 64-bit values; every other kind of item is a test failure.
class cRecordingSerializer : public ksa::cAbstractSerializer {
public:
    std::vector<Item> items;

    using cAbstractSerializer::store;
    void store(std::uint64_t value) override { items.push_back({false, {}, value}); }
    cAbstractSerializer& newLabel(const kstd::cAsciiString& name) override {
        items.push_back({true, name.c_str(), 0});
        return *this;
    }

    void storeBlock(const char*, unsigned int) override { unexpected(); }
    void store(const kucs::cString&) override { unexpected(); }
    void store(const kstd::cAsciiString&) override { unexpected(); }
    void store(double) override { unexpected(); }
    void store(bool) override { unexpected(); }
    void store(std::int64_t) override { unexpected(); }
    void store(int) override { unexpected(); }
    void store(unsigned int) override { unexpected(); }
    void store(signed char) override { unexpected(); }
    void store(unsigned char) override { unexpected(); }
    void rewind() override { unexpected(); }
    void clear() override { unexpected(); }
    ksa::cContextRef newContext(const char*) override { unexpected(); }
    void releaseCurrentContext() override { unexpected(); }
    kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> data() override { unexpected(); }
    void swapData(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&) override { unexpected(); }

private:
    [[noreturn]] static void unexpected() { throw std::logic_error("unexpected item kind"); }
};

/// Reads the recorded items back: findLabel skips to the label, load takes the next value.
class cRecordedDeserializer : public ksa::cAbstractDeserializer {
public:
    explicit cRecordedDeserializer(std::vector<Item> items) : mItems(std::move(items)) {}

    using cAbstractDeserializer::load;
    cAbstractDeserializer& findLabel(const kstd::cAsciiString& name) override {
        for (std::size_t i = 0; i < mItems.size(); ++i) {
            if (mItems[i].isLabel && mItems[i].label == name.c_str()) {
                mPos = i + 1;
                return *this;
            }
        }
        cSAExceptions::throwLabelNotFound(name);
    }
    void load(std::uint64_t& value) override {
        while (mPos < mItems.size() && mItems[mPos].isLabel)
            ++mPos;
        if (mPos >= mItems.size())
            cSAExceptions::throwEndOfContext();
        value = mItems[mPos++].value;
    }

    void loadBlock(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&) override {
        unexpected();
    }
    void load(kucs::cString&) override { unexpected(); }
    void load(kstd::cAsciiString&) override { unexpected(); }
    void load(double&) override { unexpected(); }
    void load(bool&) override { unexpected(); }
    void load(std::int64_t&) override { unexpected(); }
    void load(int&) override { unexpected(); }
    void load(unsigned int&) override { unexpected(); }
    void load(unsigned char&) override { unexpected(); }
    void load(signed char&) override { unexpected(); }
    void rewind() override { unexpected(); }
    bool eoc() const override { unexpected(); }
    void reserialize(ksa::cAbstractSerializer&) override { unexpected(); }
    bool isContext() override { unexpected(); }
    bool isLabel() override { unexpected(); }
    ksa::cContextRef getContext(const char*) override { unexpected(); }
    kstd::cAsciiString getNextContextTypeName() override { unexpected(); }
    kstd::cAsciiString getNextLabelName() override { unexpected(); }
    void releaseCurrentContext() override { unexpected(); }
    bool tryFindLabel(const kstd::cAsciiString&) override { unexpected(); }

private:
    [[noreturn]] static void unexpected() { throw std::logic_error("unexpected item kind"); }

    std::vector<Item> mItems;
    std::size_t mPos = 0;
};

std::string format(std::uint64_t seconds, const char* pattern) {
    return cDateTime::formatString(cTime(seconds * 1000000u), kstd::cAsciiString(pattern)).c_str();
}

constexpr std::uint64_t cUSec = 1000000u;

} // namespace

TEST(cDateTimeTest, FormatReplacesTokensInOrder) {
    struct Row {
        std::uint64_t seconds;
        const char* pattern;
        const char* text;
    } rows[] = {
        {3723, "dn dd.mm.yyyy HH:MM:SS", "Thu 01.01.1970 01:02:03"},
        // Tokens are case-sensitive and replaced everywhere.
        {3723, "MM mm MM", "02 01 02"},
        {1270339200 + 45296, "mn/dn yyyy-mm-dd HHMMSS", "Apr/Sun 2010-04-04 123456"},
        {0, "no tokens", "no tokens"},
        {0, "", ""},
        // "HH" is replaced before "MM": the hour's digits are no token any more.
        {0, "HHH", "00H"},
        // 1 January 10000: the year takes five digits.
        {253402300800, "dd.mm.yyyy", "01.01.10000"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pattern);
        EXPECT_EQ(format(r.seconds, r.pattern), r.text);
    }
    const cDateTime dt(cTime(3723u, 0u), cDateTime::Utc);
    EXPECT_STREQ(dt.formatString(kstd::cAsciiString("HH:MM")).c_str(), "01:02");
}

TEST(cDateTimeTest, ConstructorsConvertLocalTime) {
    const kovtest::cScopedTimeZone zone("XXX-2"); // two hours east: UTC = local - 2 h
    const cTime tenHours(10u, 0u, 0u, 0u);
    EXPECT_EQ(cDateTime(tenHours, cDateTime::Utc).utcTime(), tenHours);
    EXPECT_EQ(cDateTime(tenHours, cDateTime::Local).utcTime(), cTime(8u, 0u, 0u, 0u));
    EXPECT_EQ(cDateTime(tenHours, static_cast<cDateTime::ZoneInfo>(7)).utcTime(), tenHours);

    const cDate secondOfJanuary(2, 1, 1970);
    EXPECT_EQ(cDateTime(cTime(1u, 0u, 0u, 0u), secondOfJanuary, cDateTime::Utc).utcTime().get(),
              25u * 3600u * cUSec);
    EXPECT_EQ(cDateTime(cTime(1u, 0u, 0u, 0u), secondOfJanuary, cDateTime::Local).utcTime().get(),
              23u * 3600u * cUSec);
    EXPECT_EQ(
        cDateTime(cTime(std::uint64_t{0}), cDate(4, 4, 2010), cDateTime::Utc).utcTime().toSec(),
        1270339200u);
    // Local midnight 1 January 1970 two hours east lies before the epoch: held at 0.
    EXPECT_EQ(
        cDateTime(cTime(std::uint64_t{0}), cDate(1, 1, 1970), cDateTime::Local).utcTime().get(),
        0u);
    EXPECT_THROW(cDateTime(cTime(std::uint64_t{0}), cDate(31, 12, 1969), cDateTime::Utc),
                 kstd::cOutOfRangeException);
}

TEST(cDateTimeTest, LocalViewsFollowTheZone) {
    const kovtest::cScopedTimeZone zone("XXX5"); // five hours west: local = UTC - 5 h
    const cDateTime dt(cTime(3u, 0u, 0u, 0u) + cTime(86400u, 0u), cDateTime::Utc);
    EXPECT_EQ(dt.localTime(), cTime(22u, 0u, 0u, 0u));
    EXPECT_EQ(dt.utcDate(), cDate(2, 1, 1970));
    EXPECT_EQ(dt.localDate(), cDate(1, 1, 1970));
    EXPECT_EQ(dt.localTime(cTime(1u, 0u)), dt.utcTime() + cTime(1u, 0u));
    const cDateTime last(cTime(std::numeric_limits<std::uint64_t>::max()), cDateTime::Utc);
    EXPECT_EQ(last.localTime(cTime(5u, 0u)).get(), std::numeric_limits<std::uint64_t>::max());
    // Local views stop at 0 instead of wrapping.
    const kovtest::cScopedTimeZone east("XXX-3");
    EXPECT_EQ(cDateTime(cTime(60u, 0u), cDateTime::Utc).localTime(), cTime(3u, 1u, 0u, 0u));
    const kovtest::cScopedTimeZone west("XXX3");
    EXPECT_EQ(cDateTime(cTime(60u, 0u), cDateTime::Utc).localTime().get(), 0u);
}

TEST(cDateTimeTest, ComparesAndSwaps) {
    cDateTime a(cTime(1u, 0u), cDateTime::Utc), b(cTime(2u, 0u), cDateTime::Utc);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a == b);
    a.swap(b);
    EXPECT_EQ(a.utcTime(), cTime(2u, 0u));
    b.internTime() = cTime(2u, 0u);
    EXPECT_TRUE(a == b);
    const cTime before = kpi::cSysTime::utcTime();
    EXPECT_FALSE(cDateTime().utcTime() < before);
}

TEST(cDateTimeTest, RecordWithAndWithoutLabel) {
    const cDateTime dt(cTime(std::uint64_t{1270339200123456}), cDateTime::Utc);
    for (bool noLabels : {false, true}) {
        SCOPED_TRACE(noLabels);
        cRecordingSerializer s;
        s.setPreferNoLabels(noLabels);
        EXPECT_EQ(&(dt >> s), &s);
        if (noLabels) {
            ASSERT_EQ(s.items.size(), 1u);
            EXPECT_FALSE(s.items[0].isLabel);
            EXPECT_EQ(s.items[0].value, 1270339200123456u);
        } else {
            ASSERT_EQ(s.items.size(), 2u);
            EXPECT_TRUE(s.items[0].isLabel);
            EXPECT_EQ(s.items[0].label, "DateTime");
            EXPECT_EQ(s.items[1].value, 1270339200123456u);
        }
        cRecordedDeserializer d(s.items);
        d.setPreferNoLabels(noLabels);
        cDateTime back(cTime(std::uint64_t{0}), cDateTime::Utc);
        EXPECT_EQ(&(back << d), &d);
        EXPECT_EQ(back, dt);
    }
}

TEST(cDateTimeTest, MissingLabelPassesThroughAndKeepsTheTime) {
    cRecordedDeserializer d({{true, "Other", 0}, {false, {}, 5}});
    cDateTime dt(cTime(std::uint64_t{77}), cDateTime::Utc);
    EXPECT_THROW(dt << d, kstd::cRuntimeException);
    EXPECT_EQ(dt.utcTime().get(), 77u);
}
