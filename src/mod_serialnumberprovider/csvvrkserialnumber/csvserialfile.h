// Reading and writing serial-number files: the field splitter, the reader that fills a
// content, and the writer that replaces the file atomically.
#pragma once

#include "mod_serialnumberprovider/csvvrkserialnumber/ccsvserialdatarecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kucs {
class cString;
}
class cVrkSerialNumberContent;

namespace kserial {

/// The fields of one line and the line's number in the file, counted from 1.
struct cRow {
    cCSVSerialDataRecord::tFields fields;
    std::uint32_t line = 0;
};
using tRows = std::vector<cRow>;

/// Splits file bytes into lines of fields: comma, blank, tab, CR and LF separate; CR and LF
/// end a line (a CR LF pair ends one); lines without fields are dropped; a comma that follows
/// another comma with no field between them adds an empty field. Each field is decoded from
/// UTF-8 (a bad sequence throws the decoder's kstd::cRuntimeException). Cost: linear in size.
[[nodiscard]] tRows splitRows(const char* data, std::size_t size);

/// Parses the rows into records and adds them to content, in order; a record's Count must
/// equal the last one or be one above it (the first is 1). The first failure passes to the
/// caller with its message naming file, the line and the field; records added before it
/// stay.
void addRows(const tRows& rows, cVrkSerialNumberContent& content, const kucs::cString& file);

/// Longest serial-number file read, in bytes (256 MiB: millions of records).
inline constexpr std::uint64_t cFileLimit = 256u << 20;

/// Reads the whole file (the file layer's error when it cannot be opened or is longer than
/// cFileLimit), splits it and adds its records to content.
void readFile(const kucs::cString& fileName, cVrkSerialNumberContent& content);

/// Writes every block from 1 on as the new content of fileName through kio::cAtomicSave, so
/// the file is either the old one or the complete new one. Fails with "No serial data
/// available." when there is no block, and with "Can not write the serial-number file ...",
/// "Error writing serial data record ..." or "Can not replace the serial-number file ..."
/// (the old file untouched, the file layer's failure linked) when the system refuses a
/// step, a file the user may not write included.
/// The new file keeps the old one's permission bits.
void writeFile(const kucs::cString& fileName, const cVrkSerialNumberContent& content);

} // namespace kserial
