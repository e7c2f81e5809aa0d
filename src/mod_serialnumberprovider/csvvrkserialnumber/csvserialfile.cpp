// Serial-number files: splitting, reading, and the atomic rewrite.
#include "mod_serialnumberprovider/csvvrkserialnumber/csvserialfile.h"

#include "mod_serialnumberprovider/csvvrkserialnumber/cserialnoexceptions.h"
#include "mod_serialnumberprovider/csvvrkserialnumber/cvrkserialnumbercontent.h"

#include "kov_core/io/cfile.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/ucs/cstring.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

/// A temporary file beside the target, removed unless released.
class cTempFile {
public:
    explicit cTempFile(const std::string& target) : mPath(target + ".XXXXXX") {
        miFd = ::mkstemp(mPath.data());
    }
    cTempFile(const cTempFile&) = delete;
    cTempFile& operator=(const cTempFile&) = delete;
    ~cTempFile() {
        if (mpFile != nullptr)
            std::fclose(mpFile);
        else if (miFd >= 0)
            ::close(miFd);
        if (!mKept)
            ::unlink(mPath.c_str());
    }

    [[nodiscard]] bool ok() const noexcept { return miFd >= 0; }
    /// The stream on the file; null when it cannot be made.
    std::FILE* stream() {
        if (mpFile == nullptr && miFd >= 0)
            mpFile = ::fdopen(miFd, "w");
        return mpFile;
    }
    /// Flushes, syncs and closes; false on any failure.
    bool close() {
        std::FILE* f = mpFile;
        mpFile = nullptr;
        miFd = -1;
        const bool flushed = std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
        const int error = errno;
        const bool closed = std::fclose(f) == 0;
        if (!flushed)
            errno = error;
        return flushed && closed;
    }
    [[nodiscard]] const std::string& path() const noexcept { return mPath; }
    void keep() noexcept { mKept = true; }

private:
    std::string mPath;
    int miFd = -1;
    std::FILE* mpFile = nullptr;
    bool mKept = false;
};

/// Syncs the folder of path so that the rename itself survives a crash.
void syncFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

tRows splitRows(const char* data, std::size_t size) {
    tRows rows;
    cCSVSerialDataRecord::tFields line;
    unsigned int commas = 0;
    const auto endLine = [&] {
        if (line.size() > 0) {
            rows.push_back(line);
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
        if (c == ',' && ++commas > 1)
            line.append(kucs::cString());
        else if (c == '\r' || c == '\n')
            endLine();
        ++i;
    }
    endLine();
    return rows;
}

void addRows(const tRows& rows, cVrkSerialNumberContent& content) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        kstd::tAutoPtr<cCSVSerialDataRecord> record(new cCSVSerialDataRecord);
        record->setLineNumber(static_cast<std::uint32_t>(i));
        record->parseFields(rows[i]);
        content.addRecord(record);
    }
}

void readFile(const kucs::cString& fileName, cVrkSerialNumberContent& content) {
    kio::cFile file(fileName, kio::OpenRead, kio::CreateUpdate, kio::WriteTruncate);
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const std::uint64_t n = file.read(chunk, sizeof chunk);
        if (n == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    addRows(splitRows(bytes.data(), bytes.size()), content);
}

void writeFile(const kucs::cString& fileName, const cVrkSerialNumberContent& content) {
    if (fileName.length() == 0)
        cSerialNoExceptions::throwPlain("$KTR$No file name at writeCSVSerialNumberFile.");
    if (content.lastBlockIndex() == 0)
        cSerialNoExceptions::throwPlain("$KTR$No serial data available.");
    const kucs::cString::tByteArray utf8 = fileName.toUTF8();
    const std::string target(utf8.data(), utf8.size());
    const kstd::cAsciiString shown = fileName.ascii('?');

    cTempFile temp(target);
    std::FILE* out = temp.ok() ? temp.stream() : nullptr;
    if (out == nullptr)
        cSerialNoExceptions::throwWriteFile("Can not open file :", shown, errno);
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0)
        ::fchmod(::fileno(out), old.st_mode & 07777);
    // Lines are collected and written in pieces; a failed write names the block whose
    // lines it held last.
    std::string pending;
    pending.reserve(2 * cWritePiece);
    const auto flush = [&](std::uint32_t block) {
        if (std::fwrite(pending.data(), 1, pending.size(), out) != pending.size())
            cSerialNoExceptions::throwWriteRecord(block, shown, errno);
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
    if (!temp.close())
        cSerialNoExceptions::throwWriteFile("Can not close file :", shown, errno);
    if (std::rename(temp.path().c_str(), target.c_str()) != 0)
        cSerialNoExceptions::throwWriteFile("Can not replace file :", shown, errno);
    temp.keep();
    syncFolder(target);
}

} // namespace kserial
