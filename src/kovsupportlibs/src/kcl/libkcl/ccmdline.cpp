// cCmdLine: program names, lookups, the copy that keeps its own default parameter, parsing
// and validation.
#include "kcl/libkcl/ccmdline.h"

#include "kcl/libkcl/ccmdlineexceptions.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/cpath.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/ucs/cabstractendec.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/systembytes.h"

#include <cstdlib>
#include <unistd.h>

namespace {

constexpr const char* cCmdLineModule = "kcl/libkcl/ccmdline";

/// Writes text and a line end to the debug output as one message.
void debugLine(unsigned int line, const char* text) {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage(cCmdLineModule, line) << text << "\n"
                                           << kpi::cAbstractOut::clearDebugMessage();
}

/// The text of a message key. The platform offers no locale yet, so the key is rendered
/// untranslated (a "$KTR$" marker removed).
kucs::cString translated(const kstd::cAsciiString& key) {
    kucs::cString out;
    if (key.empty())
        return out;
    kucs::cLIMessage message;
    message << key;
    message.untranslated(out);
    return out;
}

/// Whether text starts with prefix (ASCII).
bool startsWith(const kucs::cString& text, const char* prefix) {
    unsigned int i = 0;
    for (; prefix[i] != 0; ++i) {
        if (i >= text.length() || text[i] != static_cast<unsigned char>(prefix[i]))
            return false;
    }
    return true;
}

/// The code points of text from position from on.
kucs::cString rest(const kucs::cString& text, unsigned int from) {
    kucs::cString out;
    if (from < text.length())
        out.append(text.data() + from, text.length() - from);
    return out;
}

} // namespace

cCmdLine::cCmdLine(int argc, const char** argv)
    : mpDefault(&mBuiltInDefault), mArgc(argv != nullptr && argc > 0 ? argc : 0), mArgv(argv) {
    setProgramNames();
}

cCmdLine::cCmdLine(const cCmdLine& other)
    : mAppPath(other.mAppPath), mAppName(other.mAppName), mFullAppName(other.mFullAppName),
      mParameters(other.mParameters), mBuiltInDefault(other.mBuiltInDefault),
      mpDefault(&mBuiltInDefault), mDefaultSet(other.mDefaultSet), mArgc(other.mArgc),
      mArgv(other.mArgv) {
    // Point at the own counterpart of whatever other's default parameter is inside other;
    // a parameter outside it (the program's own) is shared as it was.
    if (other.mpDefault == &other.mBuiltInDefault)
        return;
    if (const kucs::cString* key = other.mParameters.keyOf(other.mpDefault)) {
        mpDefault = mParameters.find(*key);
        return;
    }
    for (const cParameter& detached : other.mDetached) {
        if (&detached == other.mpDefault) {
            mpDefault = &mDetached.insert(mDetached.end(), detached);
            return;
        }
    }
    mpDefault = other.mpDefault;
}

cCmdLine::~cCmdLine() = default;

kucs::cString cCmdLine::decode(const char* text) {
    if (text == nullptr)
        return kucs::cString();
    return kucs::fromSystemBytes(text);
}

void cCmdLine::setProgramNames() {
    if (mArgc == 0)
        return;
    const kucs::cString program = decode(mArgv[0]);
    const kio::cFileInfo info(program);
    const kio::cPath folder = info.toPath();
    if (folder.isAbsolute()) {
        mAppPath = folder.path();
    } else {
        // The running executable names its own folder; the environment is not trusted.
        char exe[4096];
        const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
        exe[n > 0 ? n : 0] = '\0';
        const kucs::cString invoked = decode(exe);
        kio::cPath invokedFolder = kio::cFileInfo(invoked).toPath();
        invokedFolder.makeAbsolute(kio::cPath());
        mAppPath = invokedFolder.path();
    }
    mAppName = info.fileName();
    mFullAppName = mAppPath + mAppName;
}

cCmdLine::cParameter& cCmdLine::add(const char* name) {
    const kucs::cString key = decode(name);
    if (cParameter* const existing = mParameters.find(key))
        return *existing;
    cParameter& created = mParameters[key];
    created.mLongName = key;
    return created;
}

const cCmdLine::cParameter& cCmdLine::operator[](const char* name) const {
    return (*this)[decode(name)];
}

const cCmdLine::cParameter& cCmdLine::operator[](const kucs::cString& name) const {
    const cParameter* const found = mParameters.find(name);
    return found != nullptr ? *found : mEmpty;
}

cCmdLine::cParameter& cCmdLine::operator[](const char* name) { return (*this)[decode(name)]; }

cCmdLine::cParameter& cCmdLine::operator[](const kucs::cString& name) {
    cParameter* const found = mParameters.find(name);
    return found != nullptr ? *found : detachedParameter();
}

cCmdLine::cParameter& cCmdLine::detachedParameter() {
    return mDetached.insert(mDetached.end(), cParameter());
}

void cCmdLine::setDefaultParameter(cParameter& p) {
    mpDefault = &p;
    mDefaultSet = true;
}

cCmdLine::cParameter* cCmdLine::findShort(unsigned int c) {
    for (unsigned int b = 0; b < cParameterTable::cBuckets; ++b) {
        const kstd::tVector<cParameterTable::cEntry*>& entries = mParameters.bucket(b);
        for (unsigned int i = 0; i < entries.size(); ++i) {
            if (entries[i]->parameter.mShortChar == c)
                return &entries[i]->parameter;
        }
    }
    return nullptr;
}

void cCmdLine::parse(unsigned int mode) {
    const bool toDefault =
        (mode & cParseDefaultIfSet) != 0 ? mDefaultSet : (mode & cParseToDefault) != 0;
    cParameter* current = toDefault ? mpDefault : nullptr;
    for (int i = 1; i < mArgc; ++i) {
        const auto index = static_cast<unsigned int>(i);
        const kucs::cString argument = decode(mArgv[i]);
        if (argument.empty())
            continue;
        if (argument.length() > 2 && startsWith(argument, "--")) {
            takeLongOption(argument, index, current);
        } else if (argument == "--") {
            if (current == nullptr || !current->acceptsMoreValues() || !current->mDoubleDash)
                current = nullptr;
            takeWord(argument, index, current);
        } else if (argument.length() > 1 && startsWith(argument, "-")) {
            takeShortOptions(argument, index, current);
        } else if (argument == "-") {
            if (current == nullptr || !current->acceptsMoreValues() || !current->mDash)
                current = nullptr;
            takeWord(argument, index, current);
        } else {
            takeWord(argument, index, current);
        }
    }
}

void cCmdLine::takeWord(const kucs::cString& word, unsigned int index, cParameter*& current) {
    if (current == nullptr) {
        cParameter& entry = mParameters[word];
        entry.mPosition = index;
        current = &entry;
        return;
    }
    current->mValues.append(word);
    if (current == mpDefault)
        current->mPosition = 1;
}

void cCmdLine::takeLongOption(const kucs::cString& argument, unsigned int index,
                              cParameter*& current) {
    const kucs::cString option = rest(argument, 2);
    bool hasValue = false;
    const unsigned int equals = option.find('=', hasValue);
    kucs::cString name = option;
    kucs::cString value;
    if (hasValue) {
        name.truncate(equals);
        value = rest(option, equals + 1);
    }
    cParameter& entry = mParameters[name];
    if (entry.isGiven())
        debugLine(__LINE__, "Parameter already specified (1)...");
    entry.mPosition = index;
    if (!value.empty())
        entry.mValues.append(value);
    current = (!entry.acceptsMoreValues() && mDefaultSet) ? mpDefault : &entry;
}

void cCmdLine::takeShortOptions(const kucs::cString& argument, unsigned int index,
                                cParameter*& current) {
    for (unsigned int i = 1; i < argument.length(); ++i) {
        const unsigned int c = argument[i];
        cParameter* const matched = findShort(c);
        const bool matchedGivenBefore = matched != nullptr && matched->isGiven();
        bool restTaken = false;
        if (matched != nullptr) {
            current = matched;
            matched->mPosition = index;
            if (matched->acceptsMoreValues() && i + 1 < argument.length()) {
                matched->mValues.append(rest(argument, i + 1));
                restTaken = true;
            }
            if (!matched->acceptsMoreValues() && mDefaultSet)
                current = mpDefault;
        }

        kucs::cString letter;
        letter.append(c);
        cParameter& entry = mParameters[letter];
        // When the short character's own entry is the one just matched, "before" means
        // before this argument.
        const bool givenBefore = &entry == matched ? matchedGivenBefore : entry.isGiven();
        if (givenBefore)
            debugLine(__LINE__, "Parameter already specified (2)...");
        entry.mPosition = index;
        if (matched == nullptr)
            current = &entry;

        if (restTaken) {
            debugLine(__LINE__, "Omitting rest");
            return;
        }
    }
}

void cCmdLine::validate() const {
    for (unsigned int b = 0; b < cParameterTable::cBuckets; ++b) {
        const kstd::tVector<cParameterTable::cEntry*>& entries = mParameters.bucket(b);
        for (unsigned int e = 0; e < entries.size(); ++e) {
            const cParameter& p = entries[e]->parameter;
            if (p.mRequired && !p.isGiven())
                cCmdLineExceptions::throwNotSpecified(p.mLongName);
            if (!p.isGiven())
                continue;
            const unsigned int count = p.mValues.size();
            if (count < p.mMinCount) {
                kucs::cString missing;
                for (unsigned int k = count; k < p.mMinCount; ++k) {
                    if (k > count)
                        missing.appendC(", ");
                    missing.append(translated(p.argumentName(k)));
                    const kucs::cString description = translated(p.argumentDescription(k));
                    if (!description.empty()) {
                        missing.appendC(" / ");
                        missing.append(description);
                    }
                }
                if (p.mMinCount >= 2)
                    cCmdLineExceptions::throwTooFewArguments(p.mLongName, p.mMinCount, missing);
                cCmdLineExceptions::throwMissingArgument(p.mLongName, missing);
            }
            if (count > p.mMaxCount && p.mMaxCount > p.mMinCount)
                cCmdLineExceptions::throwTooManyArguments(p.mLongName, p.mMaxCount, count);
        }
    }
}
