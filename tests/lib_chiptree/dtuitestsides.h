// Test sides of "DeviceTreeUI-Interface": a view that records the source's notices and pulls
// whole orders of rows, and a source that records the requests it gets and answers them
// from a script of its own.
#pragma once

#include "kov_core/std/casciistring.h"
#include "lib_chiptree/ifchiptree/cdtuimanagerinterface.h"
#include "lib_chiptree/ifchiptree/cdtuiproviderinterface.h"

#include <string>
#include <vector>

namespace dtuitest {

/// One answer of the source: the result, the row it filled, next and more.
struct cAnswer {
    bool filled = false;
    cDTUIDeviceDesc row;
    int next = -2;
    bool more = false;
};

/// The view side: the notices as "changed" and "new <number> <devId>".
class cTestView : public cDTUIManagerInterface {
public:
    void dtUiDeviceTreeChanged() override { notices.push_back("changed"); }
    void dtUiNewDevice(unsigned int number, const cDTUIDeviceDesc& row) override {
        notices.push_back("new " + std::to_string(number) + " " + std::to_string(row.getDevId()));
    }

    /// One request through the interface, asking for levels level indices.
    cAnswer request(int index, unsigned int order, unsigned int levels = 10) {
        cAnswer a;
        a.row.setLevelCount(levels);
        a.filled = sigDTUiRequestDevice(index, order, a.row, a.next, a.more);
        return a;
    }
    /// Every row of an order from the first (index -1 sorted, 0 unsorted), following next
    /// while rows are filled; at most limit rows.
    std::vector<cAnswer> walk(unsigned int order, unsigned int levels = 10,
                              unsigned int limit = 1000000) {
        std::vector<cAnswer> rows;
        int index = order < 5 ? -1 : 0;
        while (rows.size() < limit) {
            cAnswer a = request(index, order, levels);
            if (!a.filled)
                break;
            index = a.next;
            rows.push_back(std::move(a));
            if (!rows.back().more)
                break;
        }
        return rows;
    }
    /// The row's texts joined by "/".
    static std::string path(const cDTUIDeviceDesc& row) {
        std::string out;
        for (unsigned int i = 0; i < row.getNum(); ++i)
            out += (i ? "/" : "") + std::string(row.text(i));
        return out;
    }

    std::vector<std::string> notices;
};

/// The source side: records each call as text and answers with the fields below.
class cTestSource : public cDTUIProviderInterface {
public:
    void dtUiHandleDeviceSelect(int row) override {
        calls.push_back("select " + std::to_string(row));
    }
    void dtUiHandleRescan() override { calls.push_back("rescan"); }
    bool dtUiRequestDevice(int index, unsigned int order, cDTUIDeviceDesc& row, int& next,
                           bool& more) override {
        calls.push_back("request " + std::to_string(index) + " " + std::to_string(order) + " " +
                        std::to_string(row.levelCount()));
        row = answer;
        next = answerNext;
        more = answerMore;
        return true;
    }
    bool dtUiGetLoadingState() override {
        calls.push_back("state");
        return true;
    }
    int dtUiIsProgUnitSuitably(int row, const kstd::cAsciiString& name) override {
        calls.push_back("suits " + std::to_string(row) + " " + name.c_str());
        return -1;
    }
    unsigned int dtUiCreateBitMask(const kstd::cAsciiString& text) override {
        calls.push_back(std::string("mask ") + text.c_str());
        return 0x30010;
    }

    std::vector<std::string> calls;
    cDTUIDeviceDesc answer;
    int answerNext = 4;
    bool answerMore = true;
};

} // namespace dtuitest
