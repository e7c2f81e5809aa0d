// Test helpers for the buffer library: a walk handler that records what it is given and a
// recorder of change and unmap signals.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "lib_vmm/cabstractvm.h"
#include "lib_vmm/core/cvmmpage.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace vmmtest {

/// One reported run: address, size and the bytes.
struct cRun {
    std::uint32_t address;
    std::uint32_t size;
    std::string bytes;
    bool operator==(const cRun&) const = default;
};

/// Records pages, runs and bytes; returns false on the call numbered stopAt (1-based).
class cRecorder : public cAbstractVMMHandler {
public:
    using cAbstractVMMHandler::handleBlock;

    explicit cRecorder(std::uint32_t stopAt = 0) : miStopAt(stopAt) {}

    bool handlePage(cVMMPage& page) override {
        mPages.push_back(page.getVAddr());
        return next();
    }
    bool handleByte(std::uint32_t address, char value) override {
        mBytes.push_back({address, 1, std::string(1, value)});
        return next();
    }
    bool handleBlock(cVMMPage&, std::uint32_t address, std::uint32_t size, char* data) override {
        mRuns.push_back({address, size, std::string(data, size)});
        return next();
    }
    void finish() override { ++miFinished; }

    std::vector<std::uint32_t> mPages;
    std::vector<cRun> mRuns;
    std::vector<cRun> mBytes;
    int miFinished = 0;

private:
    bool next() { return ++miCalls != miStopAt; }

    std::uint32_t miStopAt;
    std::uint32_t miCalls = 0;
};

/// Every change ('c') and unmap ('u') signal of a buffer, as "c addr size".
class cSignals : public krmi::cConnectable {
public:
    explicit cSignals(cAbstractVM& vm) {
        vm.sigVMMChanged().connect(krmi::slotCall(*this, &cSignals::sltChanged), 1);
        vm.sigVMMDataUnmapped().connect(krmi::slotCall(*this, &cSignals::sltUnmapped), 1);
    }
    std::vector<std::string> take() { return std::exchange(mSeen, {}); }

private:
    piVoid sltChanged(std::uint32_t a, std::uint32_t n) { return note('c', a, n); }
    piVoid sltUnmapped(std::uint32_t a, std::uint32_t n) { return note('u', a, n); }
    piVoid note(char kind, std::uint32_t a, std::uint32_t n) {
        char text[32];
        std::snprintf(text, sizeof text, "%c %x %x", kind, a, n);
        mSeen.emplace_back(text);
        return {};
    }
    std::vector<std::string> mSeen;
};

} // namespace vmmtest
