// Test doubles of the serializer interfaces: a serializer that records every call as one
// text item, and a deserializer that replays such items with strict types.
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

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// Records each call as "<kind>:<value>", e.g. "u32:5", "label:Grow", "block:abc";
/// a block stored with a null pointer is recorded as "block(null):<size>".
class cRecordingSerializer : public ksa::cAbstractSerializer {
public:
    using ksa::cAbstractSerializer::store;

    std::vector<std::string> items;

    void storeBlock(const char* data, unsigned int size) override {
        items.push_back(data == nullptr ? "block(null):" + std::to_string(size)
                                        : "block:" + std::string(data, size));
    }
    void store(const kucs::cString& value) override {
        items.push_back("ucs:" + std::string(value.ascii('?').c_str()));
    }
    void store(const kstd::cAsciiString& value) override {
        items.push_back("ascii:" + std::string(value.c_str(), value.length()));
    }
    void store(double value) override { items.push_back("double:" + std::to_string(value)); }
    void store(bool value) override { items.push_back(value ? "bool:1" : "bool:0"); }
    void store(std::int64_t value) override { items.push_back("i64:" + std::to_string(value)); }
    void store(std::uint64_t value) override { items.push_back("u64:" + std::to_string(value)); }
    void store(int value) override { items.push_back("i32:" + std::to_string(value)); }
    void store(unsigned int value) override { items.push_back("u32:" + std::to_string(value)); }
    void store(signed char value) override { items.push_back("i8:" + std::to_string(value)); }
    void store(unsigned char value) override { items.push_back("u8:" + std::to_string(value)); }
    void rewind() override { items.push_back("rewind"); }
    void clear() override { items.clear(); }
    ksa::cContextRef newContext(const char* typeName) override {
        items.push_back(std::string("context:") + (typeName ? typeName : ""));
        return ksa::cContextRef(new cData(*this));
    }
    void releaseCurrentContext() override { items.push_back("release"); }
    cAbstractSerializer& newLabel(const kstd::cAsciiString& name) override {
        items.push_back("label:" + std::string(name.c_str()));
        return *this;
    }
    kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> data() override {
        return kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>>(mBytes, 0);
    }
    void swapData(tByteArray& array) override { mBytes.swap(array); }

private:
    class cData : public ksa::cAbstractContextData {
    public:
        explicit cData(cRecordingSerializer& owner) : mOwner(owner) {}
        ~cData() override { mOwner.items.push_back("abandon-or-close"); }
        void release() override { mOwner.items.push_back("release"); }

    private:
        cRecordingSerializer& mOwner;
    };

    tByteArray mBytes;
};

/// Replays items in the format of cRecordingSerializer. Labels in front of a value are
/// passed over; a value of another kind, or the end of the items, throws cRuntimeException.
class cReplayingDeserializer : public ksa::cAbstractDeserializer {
public:
    using ksa::cAbstractDeserializer::load;

    explicit cReplayingDeserializer(std::vector<std::string> items) : mItems(std::move(items)) {}

    void loadBlock(tByteArray& block) override {
        if (mPos < mItems.size() && mItems[mPos] == "block(null):0") {
            ++mPos;
            block.setSize(0);
            return;
        }
        const std::string bytes = next("block");
        block.setSize(static_cast<unsigned int>(bytes.size()));
        if (!bytes.empty())
            block.proxyPatchData(0, static_cast<unsigned int>(bytes.size()), bytes.data());
    }
    void load(kucs::cString& value) override { value = next("ucs").c_str(); }
    void load(kstd::cAsciiString& value) override {
        const std::string text = next("ascii");
        kstd::cAsciiString loaded;
        loaded.append(text.data(), static_cast<unsigned int>(text.size()));
        value = loaded;
    }
    void load(double& value) override { value = std::stod(next("double")); }
    void load(bool& value) override { value = next("bool") != "0"; }
    void load(std::int64_t& value) override { value = std::stoll(next("i64")); }
    void load(std::uint64_t& value) override { value = std::stoull(next("u64")); }
    void load(int& value) override { value = std::stoi(next("i32")); }
    void load(unsigned int& value) override {
        value = static_cast<unsigned int>(std::stoul(next("u32")));
    }
    void load(unsigned char& value) override {
        value = static_cast<unsigned char>(std::stoi(next("u8")));
    }
    void load(signed char& value) override {
        value = static_cast<signed char>(std::stoi(next("i8")));
    }
    void rewind() override { mPos = 0; }
    [[nodiscard]] bool eoc() const override { return mPos >= mItems.size(); }
    void reserialize(ksa::cAbstractSerializer&) override {
        kstd::cSTDExceptions::throwUnsupportedOperation("reserialize");
    }
    [[nodiscard]] bool isContext() override { return startsWith("context:"); }
    [[nodiscard]] bool isLabel() override { return startsWith("label:"); }
    ksa::cContextRef getContext(const char*) override {
        kstd::cSTDExceptions::throwUnsupportedOperation("getContext");
    }
    [[nodiscard]] kstd::cAsciiString getNextContextTypeName() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("getNextContextTypeName");
    }
    [[nodiscard]] kstd::cAsciiString getNextLabelName() override {
        return isLabel() ? kstd::cAsciiString(mItems[mPos].c_str() + 6) : kstd::cAsciiString();
    }
    void releaseCurrentContext() override {}
    cAbstractDeserializer& findLabel(const kstd::cAsciiString& name) override {
        if (!tryFindLabel(name))
            cSAExceptions::throwLabelNotFound(name);
        return *this;
    }
    bool tryFindLabel(const kstd::cAsciiString& name) override {
        const std::string wanted = "label:" + std::string(name.c_str());
        for (std::size_t i = 0; i < mItems.size(); ++i) {
            if (mItems[i] == wanted) {
                mPos = i + 1;
                return true;
            }
        }
        return false;
    }

private:
    [[nodiscard]] bool startsWith(const std::string& prefix) const {
        return mPos < mItems.size() && mItems[mPos].rfind(prefix, 0) == 0;
    }
    /// The value text of the next item of that kind, labels in front passed over.
    std::string next(const std::string& kind) {
        while (isLabel())
            ++mPos;
        if (mPos >= mItems.size())
            cSAExceptions::throwEndOfContext();
        const std::string& item = mItems[mPos];
        const std::string prefix = kind + ":";
        if (item.rfind(prefix, 0) != 0) {
            kucs::cLIMessage message;
            message << "$KNTR$type mismatch: expected %kind%, got %item%" << kind.c_str()
                    << item.c_str();
            throw kstd::cRuntimeException(message, nullptr, 0);
        }
        ++mPos;
        return item.substr(prefix.size());
    }

    std::vector<std::string> mItems;
    std::size_t mPos = 0;
};

} // namespace kovtest
