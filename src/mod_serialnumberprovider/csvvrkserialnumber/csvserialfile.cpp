// Serial-number files: splitting, reading, and the rewrite through the atomic save.
#include "mod_serialnumberprovider/csvvrkserialnumber/csvserialfile.h"

#include "mod_serialnumberprovider/csvvrkserialnumber/cserialnoexceptions.h"
#include "mod_serialnumberprovider/csvvrkserialnumber/cvrkserialnumbercontent.h"

#include "kov_core/io/catomicsave.h"
#include "kov_core/io/wholefile.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/ucs/cstring.h"

#include <optional>
#include <string>

namespace kserial {

namespace {

constexpr std::size_t cWritePiece = 64 * 1024;

bool isSeparator(char c) noexcept {
    return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

kucs::cString decodeField(const char* begin, std::size_t length) {
    kucs::cString field;
    if (length > 0)
        field.fromUTF8(kucs::cString::tConstByteRef(
            kstd::cConstCStringRef(begin, static_cast<unsigned int>(length)), 0));
    return field;
}

} // namespace

tRows splitRows(const char* data, std::size_t size) {
    tRows rows;
    cCSVSerialDataRecord::tFields line;
    unsigned int commas = 0;
    std::uint32_t number = 1;
    const auto endLine = [&] {
        if (line.size() > 0) {
            rows.push_back({line, number});
            line = cCSVSerialDataRecord::tFields();
        }
    };
    std::size_t i = 0;
    while (i < size) {
        const char c = data[i];
        if (!isSeparator(c)) {
            std::size_t end = i + 1;
            while (end < size && !isSeparator(data[end]))
                ++end;
            line.append(decodeField(data + i, end - i));
            commas = 0;
            i = end;
            continue;
        }
        if (c == ',' && ++commas > 1) {
            line.append(kucs::cString());
        } else if (c == '\r' || c == '\n') {
            endLine();
            // CR LF ends one line.
            if (!(c == '\n' && i > 0 && data[i - 1] == '\r'))
                ++number;
        }
        ++i;
    }
    endLine();
    return rows;
}

void addRows(const tRows& rows, cVrkSerialNumberContent& content, const kucs::cString& file) {
    for (const cRow& row : rows) {
        kstd::tAutoPtr<cCSVSerialDataRecord> record(new cCSVSerialDataRecord);
        record->setLineNumber(row.line);
        record->parseFields(row.fields, file);
        const std::int64_t last = content.lastBlockIndex();
        const std::int64_t count = record->count();
        if (count != last && count != last + 1)
            cSerialNoExceptions::throwRecord(
                cSerialNoExceptions::recordMessage(
                    last == 0 ? "$KTR$%file%, line %line%, field 1: the first Count is %count%, "
                                "not 1."
                              : "$KTR$%file%, line %line%, field 1: the Count is %count%, not "
                                "%last% or %next%: the records of a block stand together, "
                                "and blocks count up by 1.",
                    file, row.line)
                << count << last << last + 1);
        content.addRecord(record);
    }
}

void readFile(const kucs::cString& fileName, cVrkSerialNumberContent& content) {
    const kio::tFileBytes bytes = kio::readWholeFile(fileName, cFileLimit);
    addRows(splitRows(bytes.data(), bytes.length()), content, fileName);
}

void writeFile(const kucs::cString& fileName, const cVrkSerialNumberContent& content) {
    if (fileName.length() == 0)
        cSerialNoExceptions::throwPlain("$KTR$No file name at writeCSVSerialNumberFile.");
    if (content.lastBlockIndex() == 0)
        cSerialNoExceptions::throwPlain("$KTR$No serial data available.");
    const kstd::cAsciiString shown = fileName.ascii('?');

    std::optional<kio::cAtomicSave> save;
    try {
        save.emplace(fileName);
    } catch (const kstd::cAbstractException& e) {
        cSerialNoExceptions::throwWriteFile("$KTR$Can not write the serial-number file %file%.",
                                            shown, e);
    }
    // Lines are collected and written in pieces; a failed write names the block whose
    // lines it held last.
    std::string pending;
    pending.reserve(2 * cWritePiece);
    const auto flush = [&](std::uint32_t block) {
        try {
            save->write(pending.data(), pending.size());
        } catch (const kstd::cAbstractException& e) {
            cSerialNoExceptions::throwWriteRecord(block, shown, e);
        }
        pending.clear();
    };
    std::uint32_t b = 1;
    for (; content.block(b) != nullptr; ++b) {
        const cCSVSerialDataRecordBlock& block = *content.block(b);
        for (std::uint32_t r = 0; r < block.recordCount(); ++r)
            block.record(r)->appendLine(pending);
        if (pending.size() >= cWritePiece)
            flush(b);
    }
    flush(b - 1);
    try {
        save->commit();
    } catch (const kstd::cAbstractException& e) {
        cSerialNoExceptions::throwWriteFile("$KTR$Can not replace the serial-number file %file%.",
                                            shown, e);
    }
}

} // namespace kserial
