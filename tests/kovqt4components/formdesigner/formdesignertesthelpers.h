// Helpers of the form designer's tests: element factories of given kinds whose property sets
// count their destruction, the texts of exception chains, a pinned clock and time zone,
// environment values for a scope, and xmllint and xxd runs.
#pragma once

#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4/formtesthelpers.h"
#include "kov_core/std/cabstractexception.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvabstractmvitemfactory.h"
#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

#include <QString>
#include <QWidget>
#include <cstdlib>
#include <ctime>
#include <string>

namespace kovformdesignertest {

/// A property set of the tests: an ASCII "Label" (or, with boolLabel, a bool property of
/// that name) and a bool "Flag"; counts its destruction in *destroyed.
class cTestProperties : public kmva::cDVAbstractStdDMViewProperties {
public:
    cTestProperties(int* destroyed, bool boolLabel)
        : mpDestroyed(destroyed), mBoolLabel(boolLabel) {}
    ~cTestProperties() override {
        if (mpDestroyed != nullptr)
            ++*mpDestroyed;
    }
    kstd::cAsciiString typeName() const override { return "TestProperties"; }
    void load(ksa::cAbstractDeserializer& d) override {
        (void)(mBoolLabel ? mSwitchLabel.tryLoad(d) : mLabel.tryLoad(d));
        (void)mFlag.tryLoad(d);
    }
    void addProperties() override {
        if (mBoolLabel)
            addProperty(mSwitchLabel);
        else
            addProperty(mLabel);
        addProperty(mFlag);
    }

    kmva::cDVIAsciiStringProperty mLabel{0, "Label", "View", nullptr, "The text", ""};
    kmva::cDVIBoolProperty mSwitchLabel{0, "Label", "View", nullptr, "A switch", false};
    kmva::cDVIBoolProperty mFlag{0, "Flag", "View", nullptr, "A flag", false};

private:
    int* mpDestroyed;
    bool mBoolLabel;
};

/// How a factory of the tests answers.
struct cKind {
    const char* type;
    unsigned int kind;
    unsigned int target;
    bool topLevel = false;
    /// 0: a cTestProperties set, 1: one whose "Label" is a bool, 2: no property set.
    int properties = 0;
};

/// A factory of the given answers; builds nothing. Counts the destruction of its property
/// sets in destroyed.
class cKindFactory : private kovformtest::cFrameHolder, public cKQ4KMVAbstractMVItemFactory {
public:
    explicit cKindFactory(const cKind& kind) : cKQ4KMVAbstractMVItemFactory(frame), mKind(kind) {}

    unsigned int structureType() const override { return mKind.kind; }
    unsigned int targetType() const override { return mKind.target; }
    bool acceptsChildElements() const override { return mKind.topLevel; }
    kstd::cAsciiString categoryName() const override { return "Tests"; }
    kstd::cAsciiString displayName() const override {
        return (std::string("Shown ") + mKind.type).c_str();
    }
    kstd::cAsciiString elementTypeName() const override { return mKind.type; }
    kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties> createDefaultProperties() const override {
        if (mKind.properties == 2)
            return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>();
        return kstd::tAutoPtr<kmva::cDVAbstractStdDMViewProperties>(
            new cTestProperties(&destroyed, mKind.properties == 1));
    }
    void create(cKQ4KMVAbstractMVIData&, cKQ4KMVDataViewMgr&, kmva::cDVDataViewArgList&,
                ksa::cAbstractDeserializer&) const override {}

    mutable int destroyed = 0;

private:
    cKind mKind;
};

/// The untranslated messages of the chain from e on, joined by " / ".
inline std::string chain(const kstd::cAbstractException& e) {
    std::string text;
    for (const kstd::cAbstractException* p = &e; p != nullptr; p = p->history())
        text += (text.empty() ? "" : " / ") + kovtest::messageOf(*p);
    return text;
}

} // namespace kovformdesignertest

namespace kovformdesignertest {

/// Pins the local time zone (TZ, restored at the end) and gives a clock for the save time
/// stamps that stands at a set instant.
class cPinnedClock {
public:
    /// Local time in zone, e.g. "CET-1" (one hour east of UTC, no daylight saving).
    explicit cPinnedClock(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            mOld = old;
        mHadOld = std::getenv("TZ") != nullptr;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    cPinnedClock(const cPinnedClock&) = delete;
    cPinnedClock& operator=(const cPinnedClock&) = delete;
    ~cPinnedClock() {
        if (mHadOld)
            ::setenv("TZ", mOld.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    /// Sets the clock to the UTC date and time given.
    static void setUtc(int year, int month, int day, int hour, int minute, int second) {
        std::tm utc{};
        utc.tm_year = year - 1900;
        utc.tm_mon = month - 1;
        utc.tm_mday = day;
        utc.tm_hour = hour;
        utc.tm_min = minute;
        utc.tm_sec = second;
        now() = ::timegm(&utc);
    }
    /// The clock function.
    static std::time_t clock() { return now(); }

private:
    static std::time_t& now() {
        static std::time_t instant = 0;
        return instant;
    }

    std::string mOld;
    bool mHadOld = false;
};

/// Sets an environment variable (unset with a null value) while it lives.
class cEnvValue {
public:
    cEnvValue(const char* name, const char* value) : mName(name) {
        if (const char* old = std::getenv(name)) {
            mOld = old;
            mHadOld = true;
        }
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    cEnvValue(const cEnvValue&) = delete;
    cEnvValue& operator=(const cEnvValue&) = delete;
    ~cEnvValue() {
        if (mHadOld)
            ::setenv(mName.c_str(), mOld.c_str(), 1);
        else
            ::unsetenv(mName.c_str());
    }

private:
    std::string mName;
    std::string mOld;
    bool mHadOld = false;
};

/// The title of window as Qt shows it: "[*]" as "*" while the window is modified, else as
/// nothing ("[*][*]" as "[*]").
inline std::string shownTitle(const QWidget& window) {
    QString title = window.windowTitle();
    title.replace(QStringLiteral("[*][*]"), QStringLiteral("\x01"));
    title.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
    title.replace(QStringLiteral("\x01"), QStringLiteral("[*]"));
    return title.toStdString();
}

/// Runs xmllint with args on file: its output without the last line feed, or "exit <code>:
/// <output>" when it fails.
inline std::string xmllint(const std::string& args, const std::string& file) {
    kovtest::cProgramRun run = kovtest::runProgram("xmllint " + args + " '" + file + "'");
    if (!run.output.empty() && run.output.back() == '\n')
        run.output.pop_back();
    if (run.exitCode != 0)
        return "exit " + std::to_string(run.exitCode) + ": " + run.output;
    return run.output;
}

/// The plain hex dump of file by xxd ("xxd -p", lines joined).
inline std::string xxd(const std::string& file) {
    kovtest::cProgramRun run = kovtest::runProgram("xxd -p '" + file + "'");
    std::string hex;
    for (const char c : run.output)
        if (c != '\n')
            hex += c;
    return run.exitCode == 0 ? hex : "exit " + std::to_string(run.exitCode);
}

/// The hex text of bytes, as xxd -p writes it.
inline std::string hexOf(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

} // namespace kovformdesignertest
