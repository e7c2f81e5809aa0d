// Where the tests find the programs, modules and data folders they run or load: in a list
// the build writes beside the test programs (bin/kovtest-paths.txt, one "NAME=path" per
// line), read when a test first asks. The paths stay out of the compiled code, so a build
// of the same sources in another folder compiles the same units (and hits the compiler
// cache).
#pragma once

#include <string>

namespace kovtest {

// The path the build recorded under <name>; ends the test program with a message naming
// the list and the name when either is missing.
const std::string& testPath(const char* name);

} // namespace kovtest

#define KOV_TEST_PATH(name) (::kovtest::testPath(name).c_str())

#define KOV_BRIDGE_PEER KOV_TEST_PATH("KOV_BRIDGE_PEER")
#define KOV_CHIPDB_DIR KOV_TEST_PATH("KOV_CHIPDB_DIR")
#define KOV_CORE_LIBRARY KOV_TEST_PATH("KOV_CORE_LIBRARY")
#define KOV_DEMO_DEVICE KOV_TEST_PATH("KOV_DEMO_DEVICE")
#define KOV_DEMO_NET_EXTENSION KOV_TEST_PATH("KOV_DEMO_NET_EXTENSION")
#define KOV_DOCHUB_FORMS_DIR KOV_TEST_PATH("KOV_DOCHUB_FORMS_DIR")
#define KOV_FIXTURE_DIR KOV_TEST_PATH("KOV_FIXTURE_DIR")
#define KOV_FIXTURE_DIR_FROM_BIN KOV_TEST_PATH("KOV_FIXTURE_DIR_FROM_BIN")
#define KOV_HOST KOV_TEST_PATH("KOV_HOST")
#define KOV_HOST_EXAMPLE KOV_TEST_PATH("KOV_HOST_EXAMPLE")
#define KOV_HOST_JOB KOV_TEST_PATH("KOV_HOST_JOB")
#define KOV_JOB_DIR KOV_TEST_PATH("KOV_JOB_DIR")
#define KOV_KOVBUFCONV KOV_TEST_PATH("KOV_KOVBUFCONV")
#define KOV_KOVFORMCONV KOV_TEST_PATH("KOV_KOVFORMCONV")
#define KOV_KSLRUN KOV_TEST_PATH("KOV_KSLRUN")
#define KOV_LCDOCHUB_MODULE KOV_TEST_PATH("KOV_LCDOCHUB_MODULE")
#define KOV_LCJOURNAL_MODULE KOV_TEST_PATH("KOV_LCJOURNAL_MODULE")
#define KOV_LCSERIALNOSOURCE_MODULE KOV_TEST_PATH("KOV_LCSERIALNOSOURCE_MODULE")
#define KOV_LPTPORT_MODULE KOV_TEST_PATH("KOV_LPTPORT_MODULE")
#define KOV_LPTSIM KOV_TEST_PATH("KOV_LPTSIM")
#define KOV_NET_EXTENSION KOV_TEST_PATH("KOV_NET_EXTENSION")
#define KOV_PROGRAM_DIR KOV_TEST_PATH("KOV_PROGRAM_DIR")
#define KOV_Q4ASSIST_FORMS_DIR KOV_TEST_PATH("KOV_Q4ASSIST_FORMS_DIR")
#define KOV_SEARCH_DEMO_PLUGIN KOV_TEST_PATH("KOV_SEARCH_DEMO_PLUGIN")
#define KOV_SEARCH_NOINFO_PLUGIN KOV_TEST_PATH("KOV_SEARCH_NOINFO_PLUGIN")
#define KOV_SHIPPED_FORMS_DIR KOV_TEST_PATH("KOV_SHIPPED_FORMS_DIR")
#define KOV_TELNET_COMPONENT KOV_TEST_PATH("KOV_TELNET_COMPONENT")
#define KOV_UNITMGR_DATA KOV_TEST_PATH("KOV_UNITMGR_DATA")
#define KOV_XMLCONFIG_EXTENSION KOV_TEST_PATH("KOV_XMLCONFIG_EXTENSION")
#define KSLB_COMPONENT_DIR KOV_TEST_PATH("KSLB_COMPONENT_DIR")
