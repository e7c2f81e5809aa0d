// Test helpers for the buffer library: a walk handler that records what it is given.
#pragma once

#include "lib_vmm/cabstractvm.h"
#include "lib_vmm/core/cvmmpage.h"

#include <cstdint>
#include <string>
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

} // namespace vmmtest
