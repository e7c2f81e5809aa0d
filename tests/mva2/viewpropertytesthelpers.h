// Test helpers of the form-file and view-property tests: a writer that records what is
// stored as compact text, labelled binary round trips, and an "XML-Config" stand-in that
// hands out labelled binary readers and writers.
#pragma once

#include "kov_core/kce/cabstractsaextension.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractcontextdata.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbuildinfo.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/cdvifontproperty.h"
#include "mva2/kov_mva/view/cdviintproperty.h"
#include "mva2/kov_mva/view/cdvilayoutproperty.h"
#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/cdvipixmapproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

namespace kovtest {

/// Records every stored item as text, in order, separated by blanks: a labelled value as
/// "<label>=<kind>:<value>" (kinds: s ASCII, u Unicode, b bool, i64, u32, blk byte count),
/// a context as "<label>=<type>{ ... }". Only the label given just before an item is used.
class cTraceSerializer : public ksa::cAbstractSerializer {
public:
    cTraceSerializer() = default;

    using ksa::cAbstractSerializer::store;
    void storeBlock(const char*, unsigned int size) override { item("blk", std::to_string(size)); }
    void store(const kucs::cString& v) override {
        item("u", "\"" + std::string(v.ascii('?').c_str()) + "\"");
    }
    void store(const kstd::cAsciiString& v) override {
        item("s", "\"" + std::string(v.c_str()) + "\"");
    }
    void store(double v) override { item("d", std::to_string(v)); }
    void store(bool v) override { item("b", v ? "1" : "0"); }
    void store(std::int64_t v) override { item("i64", std::to_string(v)); }
    void store(std::uint64_t v) override { item("u64", std::to_string(v)); }
    void store(int v) override { item("i32", std::to_string(v)); }
    void store(unsigned int v) override { item("u32", std::to_string(v)); }
    void store(signed char v) override { item("i8", std::to_string(v)); }
    void store(unsigned char v) override { item("u8", std::to_string(v)); }
    void rewind() override { kstd::cSTDExceptions::throwUnsupportedOperation("rewind"); }
    void clear() override { mText.clear(); }
    ksa::cContextRef newContext(const char* typeName) override {
        start();
        mText += takeLabel() + "=" + (typeName ? typeName : "") + "{";
        return ksa::cContextRef(new cData(*this));
    }
    void releaseCurrentContext() override {}
    /// A label followed directly by another shows as "<label>=".
    ksa::cAbstractSerializer& newLabel(const kstd::cAsciiString& name) override {
        if (!mLabel.empty()) {
            start();
            mText += takeLabel() + "=";
        }
        mLabel = name.c_str();
        return *this;
    }
    kstd::tArrayRef<char, kstd::tArrayByteLevelTraits<char>> data() override {
        kstd::cSTDExceptions::throwUnsupportedOperation("data");
    }
    void swapData(kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>&) override {
        kstd::cSTDExceptions::throwUnsupportedOperation("swapData");
    }

    [[nodiscard]] const std::string& text() const noexcept { return mText; }

private:
    /// Closes its context with " }" when released; an abandoned context shows " }!".
    class cData : public ksa::cAbstractContextData {
    public:
        explicit cData(cTraceSerializer& s) : mS(s) {}
        ~cData() override { mS.mText += mReleased ? " }" : " }!"; }
        void release() override { mReleased = true; }

    private:
        cTraceSerializer& mS;
        bool mReleased = false;
    };

    void start() {
        if (!mText.empty())
            mText += ' ';
    }
    std::string takeLabel() {
        std::string label;
        label.swap(mLabel);
        return label;
    }
    void item(const char* kind, const std::string& value) {
        start();
        mText += takeLabel() + "=" + kind + ":" + value;
    }

    std::string mText;
    std::string mLabel;
};

/// What store writes, as trace text.
template <class T> std::string trace(const T& storable) {
    cTraceSerializer s;
    storable.store(s);
    return s.text();
}

using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// The bytes that fill writes into a binary writer with labels on.
inline tBytes labelled(const std::function<void(ksa::cAbstractSerializer&)>& fill) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    fill(s);
    tBytes bytes;
    s.swapData(bytes);
    return bytes;
}

/// A binary reader with labels on over a copy of bytes.
inline std::unique_ptr<ksa::cDeserializeBinary> reader(const tBytes& bytes) {
    auto d = std::make_unique<ksa::cDeserializeBinary>(kstd::tAutoPtr<tBytes>(new tBytes(bytes)));
    d->setPreferNoLabels(false);
    return d;
}

/// Serves "XML-Config" with labelled binary writers and readers of whole files.
class cLabelledBinaryXmlStandIn : public kce::cAbstractSAExtension {
public:
    [[nodiscard]] kstd::cAsciiString description() const override { return "labelled binary"; }
    [[nodiscard]] const kstd::cBuildInfo& buildInfo() const override { return mBuildInfo; }
    [[nodiscard]] bool supports(const kstd::cAsciiString& name) const override {
        return name == "XML-CONFIG";
    }
    void provides(kstd::tVector<kstd::cAsciiString>& names) const override {
        names.append("XML-CONFIG");
    }
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractSerializer>
    createSerializer(const kstd::cAsciiString&) const override {
        auto* s = new ksa::cSerializeBinary();
        s->setPreferNoLabels(false);
        return kstd::tAutoPtr<ksa::cAbstractSerializer>(s);
    }
    /// A file that cannot be opened raises kstd::cRuntimeException.
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractDeserializer>
    createDeserializer(const kucs::cString& file) const override {
        std::ifstream in(file.ascii('?').c_str(), std::ios::binary);
        if (!in) {
            kucs::cLIMessage message;
            message << "$KNTR$cannot open %file%" << file;
            throw kstd::cRuntimeException(message, nullptr, 0);
        }
        const std::string content((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        auto* bytes = new tBytes;
        bytes->append(content.data(), static_cast<unsigned int>(content.size()));
        auto* d = new ksa::cDeserializeBinary(kstd::tAutoPtr<tBytes>(bytes));
        d->setPreferNoLabels(false);
        return kstd::tAutoPtr<ksa::cAbstractDeserializer>(d);
    }
    [[nodiscard]] kstd::tAutoPtr<ksa::cAbstractDeserializer>
    createDeserializer(const kstd::tConstArrayRef<char>& data) const override {
        auto* d = new ksa::cDeserializeBinary(data);
        d->setPreferNoLabels(false);
        return kstd::tAutoPtr<ksa::cAbstractDeserializer>(d);
    }

private:
    kstd::cBuildInfo mBuildInfo;
};

/// Gives the process's core-extension manager the stand-in as its only extension for the
/// test's lifetime and leaves it empty afterwards.
class cXmlStandInFixture : public ::testing::Test {
protected:
    void SetUp() override {
        kpi::system().coreExtensionMgr.clear();
        kpi::system().coreExtensionMgr.add(
            kstd::tAutoPtr<kce::cAbstractCoreExtension>(new cLabelledBinaryXmlStandIn));
    }
    void TearDown() override { kpi::system().coreExtensionMgr.clear(); }
};

/// The listed property names of set, joined by ",".
inline std::string listed(const kmva::cDVAbstractStdDMViewProperties& set) {
    std::string names;
    for (const kmva::cDVIAbstractProperty* p : set.properties())
        names += (names.empty() ? "" : ",") + std::string(p->name().c_str());
    return names;
}

/// Gives every listed property of set a value other than its default (models a binding).
inline void changeAll(kmva::cDVAbstractStdDMViewProperties& set) {
    for (kmva::cDVIAbstractProperty* p : set.properties()) {
        if (auto* a = p->isAsciiString())
            *a = a->defaultValue() + "x";
        else if (auto* b = p->isBool())
            *b = !b->defaultValue();
        else if (auto* i = p->isInt())
            *i = i->defaultValue() + 7;
        else if (auto* m = p->isModel())
            *m = kmva::cDMDataModelDescriptor("prm", "Node");
        else if (auto* px = p->isPixmap())
            *px = kstd::tArray<char>("img", 3);
        else if (auto* u = p->isString())
            *u = kucs::cString("text");
        else if (auto* f = p->isFont())
            *f = kucs::cString("Sans,9,-1,5,50,0,0,0,0,0");
        else if (auto* l = p->isLayoutParameter()) {
            kmva::cDVLayoutParameter value;
            value.setMode(kmva::cDVLayoutParameter::Preferred);
            value.setMinimum(3);
            *l = value;
        } else
            p->setBinding(kmva::cDMDataModelDescriptor("prm", "Trigger"));
    }
}

} // namespace kovtest
