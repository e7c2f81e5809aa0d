// Reading a project file for import: document information, archive check, record scan,
// records found by name, and where the project's document script may come from.
#include "cprjimportreader.h"

#include "cprjimportexceptions.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/ucs/clitranslationscanner.h"
#include "mod_lcdocumentmgr/project/cprjimporttask.h"

#include <string>

namespace kdoc {

namespace {

std::string utf8(const kucs::cString& text) {
    const kucs::cString::tByteArray bytes = text.toUTF8();
    return bytes.size() == 0 ? std::string() : std::string(bytes.data(), bytes.size());
}

kucs::cString fromUtf8(const std::string& text) {
    kucs::cString result;
    if (!text.empty())
        result.fromUTF8(kucs::cString::tConstByteRef(
            kstd::cConstCStringRef(text.data(), static_cast<unsigned int>(text.size())), 0));
    return result;
}

/// path with exactly one closing "/".
std::string withSlash(std::string path) {
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path + '/';
}

/// Opens the context that follows and releases it at once (skips it).
void skipContext(ksa::cAbstractDeserializer& d) {
    ksa::cContext record(d.getContext(nullptr));
    record.release();
}

/// Walks the top-level records from the start; visit(label) is called with the reader just
/// before the record's context and must return true to stop there, or consume the record
/// (open and release its context) and return false. Returns whether it stopped.
template <class tVisit> bool walkRecords(ksa::cAbstractDeserializer& d, tVisit visit) {
    d.rewind();
    while (!d.eoc()) {
        const kstd::cAsciiString label = d.getNextLabelName();
        if (visit(label))
            return true;
    }
    return false;
}

} // namespace

cPrjDocumentInfo cPrjImportReader::readDocumentInfo(ksa::cAbstractDeserializer& d) {
    cPrjDocumentInfo info;
    d.findLabel("DocumentInfo");
    {
        ksa::cContext context(d.getContext("Info"));
        d.findLabel("Description").load(info.description);
        d.findLabel("Script").load(info.script);
        if (d.tryFindLabel("ExportFlags"))
            info.exportFlags << d;
        context.release();
    }
    info.lockDocument = exportFlag(info.exportFlags, "boLockDocument");
    return info;
}

namespace {

/// Whether file starts with the document information record, as every project does.
bool startsAsProject(const kucs::cString& file) {
    try {
        cPrjImportTask task(file);
        ksa::cAbstractDeserializer& d = task.inputDeserializer();
        d.rewind();
        return !d.eoc() && d.getNextLabelName() == "DocumentInfo";
    } catch (const kstd::cAbstractException&) {
        return false;
    }
}

} // namespace

void cPrjImportReader::explainReadFailure(const kucs::cString& file,
                                          const kstd::cAbstractException& failure) {
    kucs::cString reason;
    failure.createMessage(reason, kucs::cString(": "), 1, nullptr);
    kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
        << "Reading the project file failed: " << reason << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
    if (!startsAsProject(file))
        cPrjImportExceptions::throwNotAProjectFile(file);
    if (dynamic_cast<const kstd::cOutOfRangeException*>(&failure) != nullptr) {
        unsigned long long size = 0;
        try {
            size = kio::cFileInfo(file).size(true);
        } catch (const kstd::cAbstractException&) {
            cPrjImportExceptions::throwProjectDamaged(file, reason);
        }
        cPrjImportExceptions::throwProjectEndsEarly(file, size);
    }
    cPrjImportExceptions::throwProjectDamaged(file, reason);
}

kucs::cString cPrjImportReader::readDescription(ksa::cAbstractDeserializer& d) {
    kucs::cString description;
    d.findLabel("DocumentInfo");
    ksa::cContext context(d.getContext("Info"));
    d.findLabel("Description").load(description);
    context.release();
    return description;
}

bool cPrjImportReader::exportFlag(const tBytes& flags, const char* name) {
    if (flags.size() == 0)
        return false;
    ksa::cDeserializeBinary blob(ksa::cDeserializeBinary::tConstByteRef(flags, 0));
    blob.setPreferNoLabels(false);
    bool value = false;
    if (blob.tryFindLabel(name))
        blob.load(value);
    return value;
}

void cPrjImportReader::checkNotArchived(ksa::cAbstractDeserializer& d) {
    d.rewind();
    if (d.tryFindLabel("Archive"))
        cPrjImportExceptions::throwArchived();
}

std::vector<cPrjImportRecord> cPrjImportReader::scanRecords(ksa::cAbstractDeserializer& d) {
    std::vector<cPrjImportRecord> records;
    walkRecords(d, [&](const kstd::cAsciiString& label) {
        if (label == "Buffer") {
            kstd::cAsciiString name;
            ksa::cContext record(d.getContext(nullptr));
            d.findLabel("Name").load(name);
            record.release();
            records.push_back({cPrjImportRecord::Kind::Buffer, name});
        } else if (label == "KSLObject") {
            ksa::cContext record(d.getContext(nullptr));
            const kstd::cAsciiString name = d.getNextLabelName();
            record.release();
            records.push_back({cPrjImportRecord::Kind::KSLObject, name});
        } else {
            skipContext(d); // embedded files are not imported
        }
        return false;
    });
    return records;
}

bool cPrjImportReader::findBufferRecord(ksa::cAbstractDeserializer& d,
                                        const kstd::cAsciiString& name, cPrjBufferHead& head) {
    return walkRecords(d, [&](const kstd::cAsciiString& label) {
        if (label != "Buffer") {
            skipContext(d);
            return false;
        }
        kstd::cAsciiString found;
        cPrjBufferHead read{kstd::cAsciiString(), kstd::cAsciiString("physical")};
        ksa::cContext record(d.getContext(nullptr));
        d.findLabel("Name").load(found);
        d.findLabel("BufferMode").load(read.mode);
        if (d.tryFindLabel("Type"))
            d.load(read.type);
        if (found == name) {
            head = read;
            return true; // left unreleased: the reader goes back before the record
        }
        record.release();
        return false;
    });
}

std::uint32_t cPrjImportReader::countEntries(ksa::cAbstractDeserializer& d) {
    std::uint32_t count = 0;
    ksa::cContext record(d.getContext(nullptr));
    if (d.tryFindLabel("Page") || d.tryFindLabel("Fragment"))
        while (!d.eoc()) {
            skipContext(d);
            ++count;
        }
    return count; // left unreleased
}

bool cPrjImportReader::findObjectRecord(ksa::cAbstractDeserializer& d,
                                        const kstd::cAsciiString& name) {
    return walkRecords(d, [&](const kstd::cAsciiString& label) {
        if (label != "KSLObject") {
            skipContext(d);
            return false;
        }
        ksa::cContext record(d.getContext(nullptr));
        if (d.getNextLabelName() == name)
            return true; // left unreleased
        record.release();
        return false;
    });
}

kucs::cString cPrjImportReader::resolveScript(const kucs::cString& script,
                                              const kucs::cString& dbRoot) {
    std::string rest = utf8(script);
    const std::size_t cut = rest.find("db/");
    if (cut != std::string::npos)
        rest.erase(0, cut + 3);
    const std::string root = withSlash(utf8(dbRoot));
    // An absolute remainder is not joined: it is checked as it stands (and refused).
    const kucs::cString joined =
        fromUtf8(!rest.empty() && rest.front() == '/' ? rest : root + rest);
    const kucs::cString canonical = kucs::cLITranslationScanner::canonicalPath(joined);
    if (!isBelow(canonical, dbRoot))
        cPrjImportExceptions::throwScriptOutsideDatabase(script, canonical, dbRoot);
    return canonical;
}

kucs::cString cPrjImportReader::absoluteIn(const kucs::cString& name, const kucs::cString& folder) {
    const std::string text = utf8(name);
    return !text.empty() && text.front() == '/' ? name : fromUtf8(withSlash(utf8(folder)) + text);
}

kucs::cString cPrjImportReader::nameIn(const kucs::cString& path, const kucs::cString& folder) {
    if (folder.length() == 0 || !isBelow(path, folder))
        return path;
    const std::string p = utf8(kucs::cLITranslationScanner::canonicalPath(path));
    const std::string f = withSlash(utf8(kucs::cLITranslationScanner::canonicalPath(folder)));
    return fromUtf8(p.substr(f.size()));
}

bool cPrjImportReader::isBelow(const kucs::cString& path, const kucs::cString& folder) {
    const std::string p = utf8(kucs::cLITranslationScanner::canonicalPath(path));
    const std::string f = withSlash(utf8(kucs::cLITranslationScanner::canonicalPath(folder)));
    return p.size() > f.size() && p.compare(0, f.size(), f) == 0;
}

} // namespace kdoc
