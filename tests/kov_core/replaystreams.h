// Test doubles of the serializer interfaces with contexts: a writer that records every
// typed item (contexts as open and close marks) and a reader that replays them strictly.
#pragma once

#include "kov_core/sa/cabstractcontextdata.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/csaexceptions.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kovtest {

/// One recorded item. kind is "open" (text: the context's type name, or "(none)"),
/// "close", "abandon", "label", "ascii", "ucs", "bool", "u32", "u64", "i32", "i64",
/// "double" or "block"; the value sits in the field of its kind.
struct cItem {
    std::string kind;
    std::string text;
    std::u32string ucs;
    std::uint64_t u = 0;
    std::int64_t i = 0;
    double d = 0.0;

    /// Compact form for comparisons: "kind" or "kind:value".
    [[nodiscard]] std::string str() const {
        if (kind == "ascii" || kind == "label" || kind == "open" || kind == "block")
            return kind + ":" + text;
        if (kind == "ucs") {
            std::string s;
            for (char32_t c : ucs)
                s += c < 0x80 ? static_cast<char>(c) : '?';
            return kind + ":" + s;
        }
        if (kind == "bool" || kind == "u32" || kind == "u64")
            return kind + ":" + std::to_string(u);
        if (kind == "i32" || kind == "i64")
            return kind + ":" + std::to_string(i);
        if (kind == "double")
            return kind + ":" + std::to_string(d);
        return kind;
    }
};

/// Records every store, label and context in call order.
class cItemWriter : public ksa::cAbstractSerializer {
public:
    using ksa::cAbstractSerializer::store;

    std::vector<cItem> items;

    /// The compact forms of all items.
    [[nodiscard]] std::vector<std::string> strs() const {
        std::vector<std::string> out;
        for (const cItem& item : items)
            out.push_back(item.str());
        return out;
    }

    void storeBlock(const char* data, unsigned int size) override {
        push("block").text = data ? std::string(data, size) : std::string();
    }
    void store(const kucs::cString& value) override {
        cItem& item = push("ucs");
        for (unsigned int k = 0; k < value.length(); ++k)
            item.ucs += static_cast<char32_t>(value[k]);
    }
    void store(const kstd::cAsciiString& value) override {
        push("ascii").text.assign(value.c_str(), value.length());
    }
    void store(double value) override { push("double").d = value; }
    void store(bool value) override { push("bool").u = value ? 1 : 0; }
    void store(std::int64_t value) override { push("i64").i = value; }
    void store(std::uint64_t value) override { push("u64").u = value; }
    void store(int value) override { push("i32").i = value; }
    void store(unsigned int value) override { push("u32").u = value; }
    void store(signed char value) override { push("i32").i = value; }
    void store(unsigned char value) override { push("u32").u = value; }
    void rewind() override { kstd::cSTDExceptions::throwUnsupportedOperation("rewind"); }
    void clear() override { items.clear(); }
    ksa::cContextRef newContext(const char* typeName) override {
        push("open").text = typeName ? typeName : "(none)";
        return ksa::cContextRef(new cData(*this));
    }
    void releaseCurrentContext() override { push("close"); }
    cAbstractSerializer& newLabel(const kstd::cAsciiString& name) override {
        push("label").text = name.c_str();
        return *this;
    }
    kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> data() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("data");
    }
    void swapData(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&) override {
        kstd::cSTDExceptions::throwUnsupportedOperation("swapData");
    }

private:
    cItem& push(const char* kind) {
        items.push_back(cItem{});
        items.back().kind = kind;
        return items.back();
    }

    class cData : public ksa::cAbstractContextData {
    public:
        explicit cData(cItemWriter& owner) : mOwner(owner) {}
        ~cData() override {
            if (!mReleased)
                mOwner.push("abandon");
        }
        void release() override {
            if (!mReleased)
                mOwner.push("close");
            mReleased = true;
        }

    private:
        cItemWriter& mOwner;
        bool mReleased = false;
    };
};

/// Replays items recorded by cItemWriter. Labels in front of a value or context are passed
/// over; a value of another kind, a close mark or the end of the items throws.
class cItemReader : public ksa::cAbstractDeserializer {
public:
    using ksa::cAbstractDeserializer::load;

    explicit cItemReader(std::vector<cItem> items) : mItems(std::move(items)) {}

    /// Items not read yet.
    [[nodiscard]] std::size_t remaining() const { return mItems.size() - mPos; }

    void loadBlock(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& block) override {
        const cItem& item = next("block");
        block.setSize(static_cast<unsigned int>(item.text.size()));
        if (!item.text.empty())
            block.proxyPatchData(0, static_cast<unsigned int>(item.text.size()), item.text.data());
    }
    void load(kucs::cString& value) override {
        const cItem& item = next("ucs");
        kucs::cString loaded;
        for (char32_t c : item.ucs)
            loaded.append(static_cast<unsigned int>(c));
        value = loaded;
    }
    void load(kstd::cAsciiString& value) override {
        const cItem& item = next("ascii");
        kstd::cAsciiString loaded;
        loaded.append(item.text.data(), static_cast<unsigned int>(item.text.size()));
        value = loaded;
    }
    void load(double& value) override { value = next("double").d; }
    void load(bool& value) override { value = next("bool").u != 0; }
    void load(std::int64_t& value) override { value = next("i64").i; }
    void load(std::uint64_t& value) override { value = next("u64").u; }
    void load(int& value) override { value = static_cast<int>(next("i32").i); }
    void load(unsigned int& value) override { value = static_cast<unsigned int>(next("u32").u); }
    void load(unsigned char& value) override { value = static_cast<unsigned char>(next("u32").u); }
    void load(signed char& value) override { value = static_cast<signed char>(next("i32").i); }
    void rewind() override { kstd::cSTDExceptions::throwUnsupportedOperation("rewind"); }
    [[nodiscard]] bool eoc() const override {
        return mPos >= mItems.size() || mItems[mPos].kind == "close";
    }
    void reserialize(ksa::cAbstractSerializer&) override {
        kstd::cSTDExceptions::throwUnsupportedOperation("reserialize");
    }
    [[nodiscard]] bool isContext() override { return peek("open"); }
    [[nodiscard]] bool isLabel() override { return peek("label"); }
    ksa::cContextRef getContext(const char* typeName) override {
        const cItem& item = next("open");
        if (typeName && item.text != typeName)
            kstd::cSTDExceptions::throwElementNotFound("cItemReader", typeName);
        return ksa::cContextRef(new cData(*this));
    }
    [[nodiscard]] kstd::cAsciiString getNextContextTypeName() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("getNextContextTypeName");
    }
    [[nodiscard]] kstd::cAsciiString getNextLabelName() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("getNextLabelName");
    }
    /// Passes over what is left of the current context, its close mark included.
    void releaseCurrentContext() override {
        unsigned int nesting = 0;
        while (mPos < mItems.size()) {
            const std::string& kind = mItems[mPos++].kind;
            if (kind == "open")
                ++nesting;
            else if (kind == "close" && nesting-- == 0)
                return;
        }
    }
    cAbstractDeserializer& findLabel(const kstd::cAsciiString& name) override {
        if (!tryFindLabel(name))
            cSAExceptions::throwLabelNotFound(name);
        return *this;
    }
    bool tryFindLabel(const kstd::cAsciiString&) override {
        kstd::cSTDExceptions::throwUnsupportedOperation("tryFindLabel");
    }

private:
    [[nodiscard]] bool peek(const char* kind) const {
        return mPos < mItems.size() && mItems[mPos].kind == kind;
    }
    /// The next item, which must be of that kind; labels in front are passed over.
    const cItem& next(const char* kind) {
        while (isLabel())
            ++mPos;
        if (eoc())
            cSAExceptions::throwEndOfContext();
        if (mItems[mPos].kind != kind)
            kstd::cSTDExceptions::throwElementNotFound("cItemReader", kind);
        return mItems[mPos++];
    }

    class cData : public ksa::cAbstractContextData {
    public:
        explicit cData(cItemReader& owner) : mOwner(owner) {}
        void release() override {
            if (!mReleased)
                mOwner.releaseCurrentContext();
            mReleased = true;
        }

    private:
        cItemReader& mOwner;
        bool mReleased = false;
    };

    std::vector<cItem> mItems;
    std::size_t mPos = 0;
};

} // namespace kovtest
