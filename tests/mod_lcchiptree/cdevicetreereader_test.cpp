// The device-tree reader through the view side of the interface: the scan as a work and its
// settings, the paging protocol against a plain model of the sort orders, the row's texts,
// programmer-device suitability and bit masks with the family labels, and the errors.
#include "../kov_app/headlesstestapp.h"
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "../kov_core/manualmainqueue.h"
#include "../lib_chiptree/dtuitestsides.h"
#include "../support/recordingviewmgr.h"
#include "chipdbgenerator.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "mod_lcchiptree/cdevicetreereader.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using chipdbgen::touch;
using dtuitest::cAnswer;
using dtuitest::cTestView;

constexpr unsigned int cUnsorted = 0x7FFFFFFF;

kucs::cString ucs(const std::string& text) { return kucs::cString(text.c_str()); }

/// A reader on a database folder of the test's own, with a view connected to it.
class cReaderTest : public ::testing::Test {
protected:
    void make(const std::string& base = "db") {
        root = dir.path() + "/" + base;
        reader =
            std::make_unique<cDeviceTreeReader>(app.componentMgr(), ucs(root), kucs::cString());
        view.connect(*reader);
    }
    /// Runs the main queue until the scan has finished (at most passes passes).
    void finish(unsigned int passes = 100000) {
        for (unsigned int i = 0; i < passes && !view.sigDTUiGetLoadingState(); ++i)
            kovtest::cManualMainQueue::process();
        ASSERT_TRUE(view.sigDTUiGetLoadingState());
    }
    /// A reader on the files, scanned without index.
    void scan(const std::vector<std::string>& files) {
        for (const std::string& f : files)
            touch(dir.path() + "/db", f);
        make();
        reader->setSettings(false, false);
        view.sigDTUiRescan();
        finish();
    }
    /// The device whose dn is dn.
    int deviceOf(std::string_view dn) const {
        const cDeviceList& devices = reader->devices();
        for (int d = 0; d < devices.count(); ++d)
            if (devices.device(d)->dn() == dn)
                return d;
        ADD_FAILURE() << "no device " << dn;
        return -1;
    }

    kovtest::cManualMainQueue queue;
    kovtest::tHeadlessTestApp<kovtest::cRecordingViewMgr> app;
    chipdbgen::cTempDir dir;
    std::string root;
    std::unique_ptr<cDeviceTreeReader> reader;
    cTestView view;
};

TEST_F(cReaderTest, TheScanWaitsForTheSettingsAndRunsOnceAsAWork) {
    chipdbgen::generate(dir.path() + "/db", 30, 7);
    make();
    EXPECT_EQ(kovtest::cManualMainQueue::count("device tree rescan"), 0u);
    view.sigDTUiRescan();
    EXPECT_TRUE(reader->rescanWork().isStarted());
    EXPECT_EQ(kovtest::cManualMainQueue::count("device tree rescan"), 1u);
    for (int i = 0; i < 50; ++i)
        kovtest::cManualMainQueue::process();
    EXPECT_FALSE(view.sigDTUiGetLoadingState()) << "no settings, no scan";
    EXPECT_EQ(reader->devices().count(), 0);
    reader->setSettings(false, false);
    finish();
    EXPECT_EQ(reader->devices().count(), 30);
    // The work is done and gone; another rescan does not scan again.
    EXPECT_FALSE(reader->rescanWork().isStarted());
    EXPECT_EQ(kovtest::cManualMainQueue::count("device tree rescan"), 0u);
    touch(root, "mnNew.fmNew/dnNew.pkDIP8.edVORTA/ev1,V3.cfg");
    view.sigDTUiRescan();
    kovtest::cManualMainQueue::process();
    kovtest::cManualMainQueue::process();
    EXPECT_EQ(reader->devices().count(), 30);
    EXPECT_EQ(kovtest::cManualMainQueue::count("device tree rescan"), 0u);
}

TEST_F(cReaderTest, RequestsDuringTheScanAskForPatience) {
    chipdbgen::generate(dir.path() + "/db", 30, 3);
    make();
    reader->setSettings(false, false);
    view.sigDTUiRescan();
    kovtest::cManualMainQueue::process();
    ASSERT_FALSE(view.sigDTUiGetLoadingState());
    for (unsigned int order = 0; order < 5; ++order) {
        const cAnswer sorted = view.request(-1, order);
        EXPECT_FALSE(sorted.filled);
        EXPECT_TRUE(sorted.more);
    }
    const cAnswer beyond = view.request(1000, cUnsorted);
    EXPECT_FALSE(beyond.filled);
    EXPECT_TRUE(beyond.more) << "the list is still loading";
    finish();
    const cAnswer after = view.request(1000, cUnsorted);
    EXPECT_FALSE(after.filled);
    EXPECT_FALSE(after.more);
}

TEST_F(cReaderTest, RequestsOutsideTheListFillNothing) {
    scan({"mnAcme.fmFlash/dnX1.pkDIP8.mdDIL48.edVORTA/ev2,V4,V5X.cfg",
          "mnAcme.fmFlash/dnX2.pkDIP8.mdDIL48.edVORTA/ev2,V4,V5X.cfg"});
    const struct {
        int index;
        unsigned int order;
        bool more;
    } cases[] = {
        {-1, 3, false}, // order 3 is empty: its first device is none
        {2, 0, false},  {-2, 1, false}, {2, cUnsorted, false}, {7, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " in order " + std::to_string(c.order));
        cAnswer a = view.request(c.index, c.order);
        EXPECT_FALSE(a.filled);
        EXPECT_EQ(a.more, c.more);
        EXPECT_EQ(a.row.getNum(), 0u) << "the row stays as it was";
    }
    // An unsorted index below 0 counts as 0.
    const cAnswer first = view.request(-5, cUnsorted);
    EXPECT_TRUE(first.filled);
    EXPECT_EQ(first.row.getDevId(), 0u);
    EXPECT_EQ(first.next, 1);
    EXPECT_TRUE(first.more);
    EXPECT_EQ(first.row.levelCount(), 0u);
}

/// What a sorted walk of one order must give, from the records alone: the devices stably
/// sorted by the order's column texts and each level's next group.
struct cModelRow {
    int device;
    std::vector<std::int32_t> levelNext;
};

std::vector<cModelRow> modelOf(const cDeviceList& devices, int order, unsigned int asked) {
    const cDeviceList::cSortOrder& columns = *cDeviceList::columnsOf(order);
    std::vector<int> sorted;
    for (int d = 0; d < devices.count(); ++d) {
        bool complete = true;
        for (unsigned int c = 0; c < columns.count; ++c)
            complete = complete && devices.device(d)->part(columns.parts[c]).has_value();
        if (complete)
            sorted.push_back(d);
    }
    const auto text = [&](int d, unsigned int c) {
        return *devices.device(d)->part(columns.parts[c]);
    };
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        for (unsigned int c = 0; c < columns.count; ++c)
            if (text(a, c) != text(b, c))
                return text(a, c) < text(b, c);
        return false;
    });
    std::vector<cModelRow> rows;
    for (std::size_t p = 0; p < sorted.size(); ++p) {
        if (p + 1 == sorted.size()) {
            rows.push_back({sorted[p], std::vector<std::int32_t>(asked, -1)});
            break;
        }
        const unsigned int m = std::min(asked, columns.count);
        std::vector<std::int32_t> next(m, -1);
        for (unsigned int i = 0; i < m; ++i) {
            for (std::size_t q = p + 1; q < sorted.size(); ++q) {
                bool parentEnds = false;
                for (unsigned int j = 0; j < i; ++j)
                    parentEnds = parentEnds || text(sorted[q], j) != text(sorted[p], j);
                if (parentEnds)
                    break;
                if (i + 1 == m || text(sorted[q], i) != text(sorted[p], i)) {
                    next[i] = sorted[q];
                    break;
                }
            }
        }
        rows.push_back({sorted[p], next});
    }
    return rows;
}

TEST_F(cReaderTest, EveryOrderIsPagedInTreeOrderWithEachLevelsNextGroup) {
    chipdbgen::generate(dir.path() + "/db", 400, 11);
    make();
    reader->setSettings(false, false);
    view.sigDTUiRescan();
    finish();
    for (unsigned int order = 0; order < 5; ++order) {
        for (const unsigned int asked : {10u, 2u}) {
            SCOPED_TRACE("order " + std::to_string(order) + ", " + std::to_string(asked) +
                         " levels");
            const std::vector<cModelRow> model = modelOf(reader->devices(), int(order), asked);
            const std::vector<cAnswer> rows = view.walk(order, asked);
            ASSERT_EQ(rows.size(), model.size());
            for (std::size_t p = 0; p < rows.size(); ++p) {
                const cAnswer& a = rows[p];
                ASSERT_EQ(a.row.getDevId(), static_cast<std::uint32_t>(model[p].device)) << p;
                const bool last = p + 1 == rows.size();
                EXPECT_EQ(a.more, !last);
                EXPECT_EQ(a.next, last ? -1 : model[p + 1].device);
                ASSERT_EQ(a.row.levelCount(), model[p].levelNext.size()) << p;
                for (std::size_t i = 0; i < model[p].levelNext.size(); ++i)
                    EXPECT_EQ(a.row.levelNext()[i], model[p].levelNext[i]) << p << " level " << i;
            }
        }
    }
    EXPECT_TRUE(view.walk(3).empty());
    // List order: every device once, without level indices.
    const std::vector<cAnswer> list = view.walk(cUnsorted);
    ASSERT_EQ(list.size(), 400u);
    for (std::size_t d = 0; d < list.size(); ++d) {
        EXPECT_EQ(list[d].row.getDevId(), d);
        EXPECT_EQ(list[d].row.levelCount(), 0u);
        EXPECT_EQ(list[d].row.getNum(), 4u) << "the columns of order 0";
    }
}

TEST_F(cReaderTest, ARowCarriesTheColumnTextsTheMaskAndTheIcon) {
    scan({"mnAcme.fmFlash_Memory/dnX29.pkPLCC32.mdDIL48.edVORTA/ev2,V4,V5X.cfg",
          "mnAcme.fmFlash_Memory/dnX30.pkPLCC32.mdDIL48+A1.edVORTA/ev2,V4,V5X.cfg",
          "mnAcme.fmFlash_Memory/dnX31.pkPLCC32.mdADP7.edVORTA/ev2,V4,V5X.cfg",
          "mnAcme.fmFlash_Memory/dnX32.pkPLCC32.mdDIL48+A1+B2.edVORTA/ev2,V4,V5X.cfg",
          "mnAcme.fmFlash_Memory/dnX33.pkPLCC32.edVORTA/ev3,V5P.cfg",
          "mnAcme.fmFlash_Memory/dnX34.pkSOIC8.mdDIL48.edOTHER/evQN.cfg"});
    const struct {
        const char* dn;
        const char* order0;
        const char* order1;
        std::uint32_t mask;
        const char* icon;
    } cases[] = {
        {"X29", "Flash Memory/Acme/X29/PLCC32", "Acme/Flash Memory/X29/DIL48", (2u << 16) | 62u,
         "V4"},
        {"X30", "Flash Memory/Acme/X30/PLCC32  A1", "Acme/Flash Memory/X30/DIL48+A1",
         (2u << 16) | 62u, "V4"},
        {"X31", "Flash Memory/Acme/X31/PLCC32  ADP7", "Acme/Flash Memory/X31/ADP7",
         (2u << 16) | 62u, "V4"},
        {"X32", "Flash Memory/Acme/X32/PLCC32  A1+B2", "Acme/Flash Memory/X32/DIL48+A1+B2",
         (2u << 16) | 62u, "V4"},
        // No md: not the DIL48 socket, so the blanks and the empty module follow.
        {"X33", "Flash Memory/Acme/X33/PLCC32  ", "Acme/Flash Memory/X33/", (3u << 16) | 16u,
         "V5P"},
        {"X34", "Flash Memory/Acme/X34/SOIC8", "Acme/Flash Memory/X34/DIL48", 0u, "QN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dn);
        const int d = deviceOf(c.dn);
        const cAnswer a0 = view.request(d, 0);
        ASSERT_TRUE(a0.filled);
        EXPECT_EQ(cTestView::path(a0.row), c.order0);
        EXPECT_EQ(a0.row.getEvMask(), c.mask);
        EXPECT_EQ(a0.row.iconName(), c.icon);
        EXPECT_EQ(a0.row.getCfgVer(), 0u);
        const cAnswer a1 = view.request(d, 1);
        EXPECT_EQ(cTestView::path(a1.row), c.order1);
        // Orders outside the table show order 0's columns.
        EXPECT_EQ(cTestView::path(view.request(d, cUnsorted).row), c.order0);
    }
    const cAnswer byName = view.request(deviceOf("X29"), 4);
    EXPECT_EQ(cTestView::path(byName.row), "X29");
    EXPECT_EQ(byName.row.levelCount(), 1u);
}

TEST_F(cReaderTest, SuitabilityMatchesProgrammerNamesWithTheFamilyLabels) {
    scan({"mnAcme.fmFlash/dnA.pkPLCC32.mdDIL48.edVORTA/ev2,V4,V5X.cfg",
          "mnAcme.fmFlash/dnB.pkPLCC32.mdDIL48.edVORTA/evV4,V5X.cfg",
          "mnAcme.fmFlash/dnC.pkPLCC32.mdDIL48.edVORTA/ev2,-V5F,V5X.cfg",
          "mnAcme.fmFlash/dnD.pkPLCC32.mdDIL48.edVORTA/ev2,V5X,-V5F.cfg",
          "mnAcme.fmFlash/dnE.pkPLCC32.mdDIL48.edVORTA/ev1,QN.cfg"});
    const struct {
        const char* dn;
        const char* name;
        int suits;
    } cases[] = {
        {"A", "VORTA 3 V5P", 1},                           // V5P is a member of V5X
        {"A", "VORTA 1 V5P", -1},                          // the programmer's version is too low
        {"A", "VORTA 2 V5P", 1},    {"A", "VORTA V5P", 1}, // no version
        {"A", "VORTA 3 V3", 0},     {"A", "OTHER 3 V5P", 0},
        {"A", "VORTA 3 V4", 1},     {"A", "VORTA 3 V5P V4", 1}, // every further item must match
        {"A", "VORTA 3 V5P V3", 0}, {"A", "", 0},
        {"B", "VORTA V4", 0},                              // the first ev item takes no part
        {"B", "VORTA V5D", 1},      {"C", "VORTA V5F", 0}, // the excluding item comes first
        {"C", "VORTA V5M", 1},      {"D", "VORTA V5F", 1}, // the including item comes first
        {"E", "VORTA 1 V3", 1},                            // V3 through QN
        {"E", "VORTA 1 V5D", 1},                           // V5D through QN and V5X
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dn) + " / " + c.name);
        EXPECT_EQ(view.sigDTUiIsProgUnitSuitably(deviceOf(c.dn), kstd::cAsciiString(c.name)),
                  c.suits);
    }
    EXPECT_EQ(view.sigDTUiIsProgUnitSuitably(99, kstd::cAsciiString("VORTA 3 V5P")), 0);
    EXPECT_EQ(view.sigDTUiIsProgUnitSuitably(-1, kstd::cAsciiString("VORTA 3 V5P")), 0);
}

TEST_F(cReaderTest, TheBitMaskOfANameFollowsTheEvRule) {
    make();
    const struct {
        const char* name;
        unsigned int mask;
    } cases[] = {
        {"VORTA 3,V5P", (3u << 16) | 16u},
        {"VORTA QN", 63u},
        {"VORTA 2 V4 -V5F V5X", (2u << 16) | 30u},
        {"VORTA 7", 0u},
        {"VORTA", 0u},
        {"OTHER 3,V5P", 0u},
        {"vorta 3,V5P", 0u},
        {"", 0u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(view.sigDTUiCreateBitMask(kstd::cAsciiString(c.name)), c.mask);
    }
}

TEST(cDeviceTreeLabelsTest, TheFixedLabelTextGivesTheFamilyLabels) {
    std::vector<cDeviceTreeReader::cLabel> labels;
    cDeviceTreeReader::parseLabels(cDeviceTreeReader::cLabelText, labels);
    std::vector<std::string> shown;
    for (const auto& label : labels) {
        std::string entry = label.name;
        for (const unsigned int m : label.members)
            entry += " " + labels.at(m).name;
        shown.push_back(entry);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"V5X V5M V5D V5P V5F", "V5M", "V5D", "V5P", "V5F",
                                               "QN V3 V4 V5X", "V3", "V4"}));
    EXPECT_TRUE(cDeviceTreeReader::hasMember(labels, 5, "V5P"));
    EXPECT_FALSE(cDeviceTreeReader::hasMember(labels, 0, "V4"));
    EXPECT_FALSE(cDeviceTreeReader::hasMember(labels, 99, "V4"));
    EXPECT_EQ(cDeviceTreeReader::itemMatch(labels, "2,-QN", "V5D"), -1);
    EXPECT_EQ(cDeviceTreeReader::itemMatch(labels, "V3 V5X", "V5D"), 1);
    EXPECT_EQ(cDeviceTreeReader::itemMatch(labels, "V3 V5X", "V9"), 0);
}

TEST(cDeviceTreeLabelsTest, ALabelTextOutOfPlaceIsRefused) {
    const struct {
        const char* text;
        bool good;
    } cases[] = {
        {";; A = B;\n\tC=D,E ;", true},
        {"A = B", true}, // the last label needs no ";"
        {"= A;", false},
        {", A;", false},
        {"A B;", false},
        {"A = = B;", false},
        {"A = B C;", false},
        {"A = ;", false},
        {"A = B,;", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<cDeviceTreeReader::cLabel> labels;
        if (c.good) {
            EXPECT_NO_THROW(cDeviceTreeReader::parseLabels(c.text, labels));
            continue;
        }
        try {
            cDeviceTreeReader::parseLabels(c.text, labels);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cAbstractException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), "Unable to load devices keywords!");
        }
    }
}

TEST(cDeviceTreeLabelsTest, LabelsThatLeadInACircleAreRefused) {
    std::vector<cDeviceTreeReader::cLabel> labels;
    cDeviceTreeReader::parseLabels("A = B; B = C, A;", labels);
    EXPECT_TRUE(cDeviceTreeReader::hasMember(labels, 0, "C"));
    try {
        (void)cDeviceTreeReader::hasMember(labels, 0, "D");
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "File label D is not valid!");
    }
}

TEST_F(cReaderTest, AFailingScanStepStopsTheWorkAndSaysSo) {
    make("missing");
    reader->setSettings(false, false);
    view.sigDTUiRescan();
    try {
        for (int i = 0; i < 100; ++i)
            kovtest::cManualMainQueue::process();
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Unable to read all devices from device tree!");
        EXPECT_NE(e.history(), nullptr) << "the cause is linked";
    }
    EXPECT_FALSE(reader->rescanWork().isStarted());
    EXPECT_EQ(kovtest::cManualMainQueue::count("device tree rescan"), 0u);
    EXPECT_FALSE(view.sigDTUiGetLoadingState());
    // The scan stays where it was: once the folder is there, a rescan goes on with it.
    touch(root, "mnA.fmB/dnC.pkDIP8.edVORTA/ev1,V3.cfg");
    view.sigDTUiRescan();
    finish();
    EXPECT_EQ(reader->devices().count(), 1);
}

TEST_F(cReaderTest, ChoosingAMissingDeviceOnlyWritesADebugLine) {
    scan({"mnAcme.fmFlash/dnA.pkPLCC32.mdDIL48.edVORTA/ev2,V4,V5X.cfg"});
    kovtest::cDebugCapture debug;
    view.sigDtUiSelectDeviceIdx(0); // no document action interface set
    view.sigDtUiSelectDeviceIdx(5);
    EXPECT_TRUE(debug.contains("lcChipTree: dtUiHandleDeviceSelect Err: 0")) << debug.text();
    EXPECT_TRUE(debug.contains("lcChipTree: dtUiHandleDeviceSelect Err: 5")) << debug.text();
}

TEST_F(cReaderTest, ScanWarningsReachTheApplicationsLog) {
    using tKindNode = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;
    kmva::cDMDataModel log("log");
    tKindNode warning("warning");
    log.addNode(warning);
    app.global.setParameter("log", log);
    touch(dir.path() + "/db", "mnAcme.fmFlash/dnA.pkPLCC32.mdDIL48.edVORTA/ev2,V4,V5X.cfg");
    make();
    reader->setSettings(false, true); // with the index, which is missing
    view.sigDTUiRescan();
    finish();
    kstd::cAsciiString text;
    warning.value().untranslated(text);
    EXPECT_NE(std::string(text.c_str()).find(root + "/index.cdt"), std::string::npos)
        << text.c_str();
    EXPECT_EQ(reader->devices().count(), 0) << "without index and check the tree is empty";
}

} // namespace
