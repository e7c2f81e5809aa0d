// The ppdev back end of the port library without parallel-port hardware: the setting that
// assigns /dev/parportN to base addresses, and the errors of absent devices.
#include "cppdevports.h"

#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

/// Sets the assignment while it lives; the variable is unset at the end.
struct cMapSetting {
    explicit cMapSetting(const char* value) { ::setenv(kinpout::cPortMapVariable, value, 1); }
    ~cMapSetting() { ::unsetenv(kinpout::cPortMapVariable); }
    cMapSetting(const cMapSetting&) = delete;
    cMapSetting& operator=(const cMapSetting&) = delete;
};

constexpr kinpout::cPortRegister cStatus{0x378, kinpout::Register::Status};

} // namespace

TEST(cPpdevPortsTest, SettingNamesOnlyParportDevicesOfKnownPorts) {
    struct cCase {
        const char* setting;
        int read; // reading the status of 0x378
    };
    const cCase cases[] = {
        {"378=63", -ENOENT},               // no /dev/parport63 here
        {"278=63,3bc=62", -ENODEV},        // 378 not assigned
        {"2f8=0", -EINVAL},                // no parallel port
        {"378=64", -EINVAL},               // beyond the device numbers
        {"378=../../etc/passwd", -EINVAL}, // no path: a number only
        {"378=/dev/null", -EINVAL},
        {"378=-1", -EINVAL},
        {"378", -EINVAL},
        {"=1", -EINVAL},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.setting);
        const cMapSetting setting(c.setting);
        kinpout::cPpdevPorts ports;
        EXPECT_EQ(ports.read(cStatus), c.read);
        EXPECT_EQ(ports.write({0x378, kinpout::Register::Data}, 1), c.read);
    }
}

TEST(cPpdevPortsTest, StatusRegisterIsReadOnly) {
    const cMapSetting setting("378=63");
    kinpout::cPpdevPorts ports;
    EXPECT_EQ(ports.write(cStatus, 1), -EPERM);
}
