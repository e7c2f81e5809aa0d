// Tests of the display text of a connected device.
#include "../progunittesthelpers.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/devicedisplaytext.h"
#include "lib_progunit/libprogunit/cprogunit.h"

#include <gtest/gtest.h>

namespace {

TEST(deviceDisplayTextTest, NameThenCustomAndIdInParentheses) {
    struct Case {
        const char* type;
        const char* serial;
        const char* custom;
        const char* text;
    } const cases[] = {
        {"Demo", "S1", "Line-A", "Demo (Line-A, S1)"},
        {"Demo", "S1", "", "Demo (S1)"},
        {"", "", "", " ()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        kovtest::cRecordingDevice device;
        device.type = c.type;
        device.serial = c.serial;
        device.custom = c.custom;
        cProgUnit unit;
        unit.connect(device);
        EXPECT_EQ(kovtest::text(deviceDisplayText(unit)), c.text);
    }
}

} // namespace
