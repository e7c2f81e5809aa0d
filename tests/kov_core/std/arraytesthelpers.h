// Helpers of the array, view and proxy tests: expectations on the standard range errors
// and assertions, and a proxy that hands out its elements in blocks like a file does.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/coutofboundsexception.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tabstractarrayproxy.h"
#include "kov_core/ucs/climessage.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace kovtest {

inline std::string text(const kstd::cAsciiString& s) { return s.c_str(); }

/// Expects f to throw cOutOfRangeException with the given fields (minimum always 0).
template <class F>
void expectOutOfRange(F&& f, int type, long long value, long long max, const char* container,
                      const char* operation) {
    try {
        std::forward<F>(f)();
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cOutOfRangeException& e) {
        EXPECT_EQ(e.outOfRangeType(), type);
        EXPECT_EQ(e.errornousValue(), value);
        EXPECT_EQ(e.minValue(), 0);
        EXPECT_EQ(e.maxValue(), max);
        EXPECT_EQ(text(e.container()), container);
        EXPECT_EQ(text(e.operation()), operation);
    }
}

/// Expects f to throw cOutOfBoundsException naming container and operation.
template <class F> void expectOutOfBounds(F&& f, const char* container, const char* operation) {
    try {
        std::forward<F>(f)();
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cOutOfBoundsException& e) {
        EXPECT_EQ(text(e.container()), container);
        EXPECT_EQ(text(e.operation()), operation);
    }
}

/// Expects f to fail the assertion with the condition text in the source file.
template <class F> void expectAssertion(F&& f, const char* condition, const char* file) {
    try {
        std::forward<F>(f)();
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cOutOfRangeException&) {
        ADD_FAILURE() << "range error instead of assertion";
    } catch (const kstd::cOutOfBoundsException&) {
        ADD_FAILURE() << "bounds error instead of assertion";
    } catch (const kstd::cBugException& e) {
        ASSERT_NE(e.liMessage(), nullptr);
        kstd::cAsciiString filled;
        e.liMessage()->untranslated(filled);
        const std::string message = text(filled);
        EXPECT_NE(message.find(std::string("file ") + file + ":"), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("(") + condition + ")!"), std::string::npos) << message;
    }
}

/// Read-write proxy over text that, like a file with a block cache, hands out at most one
/// piece at a time: proxyProvideData copies the piece into a scratch buffer that the next
/// call overwrites, so a caller holding an old pointer sees wrong data.
class cBlockProxy : public kstd::tAbstractArrayProxy<char> {
public:
    cBlockProxy(std::string text, unsigned int block) : mText(std::move(text)), miBlock(block) {}

    [[nodiscard]] const std::string& text() const { return mText; }
    /// Largest piece asked for so far.
    [[nodiscard]] unsigned int largestRequest() const { return miLargest; }

    [[nodiscard]] const char& proxyAt(unsigned int i) const override { return mText.at(i); }
    [[nodiscard]] char& proxyAt(unsigned int i) override { return mText.at(i); }
    [[nodiscard]] unsigned int proxyLength() const override {
        return static_cast<unsigned int>(mText.size());
    }
    void proxyCopyPartTo(char* dst, unsigned int pos, unsigned int n) const override {
        check(pos, n);
        std::copy_n(mText.data() + pos, n, dst);
    }
    [[nodiscard]] const char* proxyProvideData(unsigned int pos, unsigned int n) const override {
        check(pos, n);
        miLargest = std::max(miLargest, n);
        mScratch.assign(mText, pos, n); // overwrites what an older pointer showed
        return mScratch.data();
    }
    [[nodiscard]] unsigned int proxyPreferredBlockSize() const override { return miBlock; }
    [[nodiscard]] const kstd::tAbstractConstArrayProxy<char>*
    constProxyPhysical(unsigned int& offset) const override {
        offset = 0;
        return this;
    }
    void proxyPatchData(unsigned int pos, unsigned int n, const char* src) override {
        check(pos, n);
        mText.replace(pos, n, src, n);
    }
    void proxySetSize(unsigned int n) override { mText.resize(n, '?'); }
    void proxyInsert(unsigned int pos, const char* src, unsigned int n) override {
        mText.insert(pos, src, n);
    }
    void proxyInsertDefaultObjects(unsigned int pos, unsigned int n) override {
        mText.insert(pos, n, '?');
    }
    void proxyErase(unsigned int pos, unsigned int n) override { mText.erase(pos, n); }
    [[nodiscard]] kstd::tAbstractArrayProxy<char>* proxyPhysical(unsigned int& offset) override {
        offset = 0;
        return this;
    }

private:
    void check(unsigned int pos, unsigned int n) const {
        if (std::size_t(pos) + n > mText.size())
            kstd::cSTDExceptions::throwOutOfBounds("cBlockProxy", "range");
    }

    std::string mText;
    unsigned int miBlock;
    mutable std::string mScratch;
    mutable unsigned int miLargest = 0;
};

} // namespace kovtest
