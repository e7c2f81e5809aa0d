// cVSModule: reading from files, dependency resolution, the prerequisite version and the
// module record.
#include "kvs/libkvs/cvsmodule.h"

#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/cpath.h"
#include "kov_core/io/wholefile.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tconstarrayref.h"
#include "kvs/libkvs/cvsabstractdependencyhandler.h"
#include "kvs/libkvs/cvsexceptions.h"
#include "kvs/libkvs/cvsparser.h"

#include <cstdint>

namespace {

constexpr const char* cVSModuleModule = "kvs/libkvs/cvsmodule";

/// The record flags of the history inside a module record: items with time stamps and
/// long descriptions, no counters.
constexpr unsigned int cHistoryFlags =
    cVSHistory::cStoreTags | cVSItem::cStoreDescription | cVSItem::cStoreTimeStamp;

/// The path of a dependency's file: its file name taken relative to the folder of the
/// depending file (names that climb with ".." work).
kucs::cString dependencyPath(const kucs::cString& path, const kucs::cString& fileName) {
    kio::cPath folder = kio::cFileInfo(path).toPath();
    folder.cd(kio::cFileInfo(fileName).toPath());
    folder.fixup();
    kucs::cString file = fileName;
    kio::cFileInfo::setFilePath(file, folder.path());
    return file;
}

} // namespace

void cVSModule::swap(cVSModule& other) noexcept {
    mHistory.swap(other.mHistory);
    mDependencies.swap(other.mDependencies);
    mDescription.swap(other.mDescription);
    mAuthors.swap(other.mAuthors);
    mName.swap(other.mName);
    const bool readOnly = mReadOnly;
    mReadOnly = other.mReadOnly;
    other.mReadOnly = readOnly;
}

void cVSModule::addDescriptionSwap(kucs::cString& line) {
    mDescription.insert(mDescription.end(), kucs::cString()).swap(line);
}

void cVSModule::fromSourceFile(const kucs::cString& path) {
    const kio::tFileBytes bytes = kio::readWholeFile(path, cFileLimit);
    kstd::tConstArrayRef<char> range(bytes, 0);
    bool embedded = false;
    bool foundStart = false;
    const unsigned int start = range.find(cEmbeddedStart, foundStart);
    if (foundStart) {
        bool foundEnd = false;
        const unsigned int end = range.find(cEmbeddedEnd, foundEnd, start);
        if (foundEnd && start < end) {
            range = range.cut(start, end);
            embedded = true;
        }
    }
    cVSModule module;
    cVSParser::fromFile(range, module, path);
    swap(module);
    mReadOnly = embedded;
}

void cVSModule::storeSourceFile(kstd::tArrayRef<char>& out) const {
    cVSParser::writeModule(*this, out);
}

void cVSModule::resolveDependencies(const kucs::cString& path,
                                    kstd::tPtrVector<cVSAbstractDependencyHandler>& handlers) {
    for (cVSDependency& dependency : mDependencies) {
        if (dependency.isResolved())
            continue;
        const kucs::cString file = dependencyPath(path, dependency.name());
        {
            kpi::cDebugStdErr& out = kpi::system().debugOut;
            const kp::cLocker::cLock lock(&out.mutex());
            out.debugMessage(cVSModuleModule, __LINE__)
                << "Try to find a handler for dependency: " << file << "\n"
                << kpi::cAbstractOut::clearDebugMessage();
        }
        for (unsigned int i = 0; i < handlers.size(); ++i) {
            cVSAbstractDependencyHandler* handler = handlers[i];
            if (handler != nullptr && !handler->tryResolveDependency(file, dependency, handlers))
                cVSExceptions::throwDependencyNotSupported(file);
        }
    }
}

cVSVersion cVSModule::calcPrerequisiteVersion() {
    cVSVersion result;
    for (cVSDependency& dependency : mDependencies) {
        cVSVersion own = dependency.module().calcPrerequisiteVersion();
        cVSVersion version = dependency.module().history().calcVersion();
        version.shiftRight(dependency.level());
        result += version;
        own.shiftRight(dependency.level());
        own.shiftRight(1);
        result += own;
    }
    return result;
}

void cVSModule::store(ksa::cAbstractSerializer& s) const {
    s.newLabel(kstd::cAsciiString("Meta"));
    {
        ksa::cContext meta(s.newContext(nullptr));
        s.newLabel(kstd::cAsciiString("Name")).store(mName);
        s.newLabel(kstd::cAsciiString("Desc"));
        ksa::cContext description(s.newContext(nullptr));
        for (const kucs::cString& line : mDescription)
            s.store(line);
        description.release();
        meta.release();
    }
    s.newLabel(kstd::cAsciiString("History"));
    {
        ksa::cContext history(s.newContext(nullptr));
        mHistory.store(s, cHistoryFlags);
        history.release();
    }
    s.newLabel(kstd::cAsciiString("Authors"));
    {
        ksa::cContext outer(s.newContext(nullptr));
        ksa::cContext authors(s.newContext(nullptr));
        for (const cVSAuthor& author : mAuthors)
            author >> s;
        authors.release();
        outer.release();
    }
    s.newLabel(kstd::cAsciiString("Dependencies"));
    {
        ksa::cContext outer(s.newContext(nullptr));
        ksa::cContext dependencies(s.newContext(nullptr));
        for (const cVSDependency& dependency : mDependencies)
            dependency >> s;
        dependencies.release();
        outer.release();
    }
}

void cVSModule::load(ksa::cAbstractDeserializer& d) {
    kucs::cString name;
    kstd::tList<kucs::cString> description;
    d.findLabel(kstd::cAsciiString("Meta"));
    {
        ksa::cContext meta(d.getContext(nullptr));
        d.findLabel(kstd::cAsciiString("Name")).load(name);
        d.findLabel(kstd::cAsciiString("Desc"));
        ksa::cContext lines(d.getContext(nullptr));
        while (!d.eoc()) {
            kucs::cString line;
            d.load(line);
            description.insert(description.end(), line);
        }
        lines.release();
        meta.release();
    }
    d.findLabel(kstd::cAsciiString("History"));
    {
        ksa::cContext history(d.getContext(nullptr));
        mHistory.load(d, cHistoryFlags);
        history.release();
    }
    kstd::tList<cVSAuthor> authors;
    d.findLabel(kstd::cAsciiString("Authors"));
    {
        ksa::cContext outer(d.getContext(nullptr));
        ksa::cContext list(d.getContext(nullptr));
        while (!d.eoc()) {
            cVSAuthor author;
            author << d;
            authors.insert(authors.end(), author);
        }
        list.release();
        outer.release();
    }
    kstd::tList<cVSDependency> dependencies;
    d.findLabel(kstd::cAsciiString("Dependencies"));
    {
        ksa::cContext outer(d.getContext(nullptr));
        ksa::cContext list(d.getContext(nullptr));
        while (!d.eoc()) {
            cVSDependency dependency;
            dependency << d;
            dependencies.insert(dependencies.end(), dependency);
        }
        list.release();
        outer.release();
    }
    mName.swap(name);
    mDescription.swap(description);
    mAuthors.swap(authors);
    mDependencies.swap(dependencies);
}

void cVSModule::loadRecordFile(const kucs::cString& path) {
    const kio::tFileBytes bytes = kio::readWholeFile(path, cFileLimit);
    ksa::cDeserializeBinary d(kstd::tConstArrayRef<char>(bytes, 0));
    load(d);
}

kstd::cAsciiString cVSModule::versionText() {
    kstd::cAsciiString text = mHistory.calcVersion().toString();
    text += '-';
    text += calcPrerequisiteVersion().toPrerequisiteVersionString();
    return text;
}
