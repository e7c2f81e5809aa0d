// libFuzzer target: arbitrary bytes as locale files and translation patch files. The input
// is cut at the byte sequence "##" into the text of main.lng and of further files a.lng,
// b.lng, text.txt and sub/c.lng of one temporary folder; main.lng is read as a locale
// (includes and fromFile confined to that folder, 1 MiB size cap) and as a patch file.
// Every failure must be a framework exception; a loaded locale must answer a lookup.
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/clifilerules.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/clitranslationloader.h"
#include "kov_core/ucs/clitrtable.h"
#include "kov_core/ucs/cstring.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const cFileNames[] = {"main.lng", "a.lng", "b.lng", "text.txt", "sub/c.lng"};

void removeFolder();

/// The folder the files live in, made once per process and removed at its exit (the text
/// is never destroyed, so the exit handler can still use it).
const std::string& folder() {
    static const std::string* const path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/kovlocfuzzXXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        if (::mkdir((pattern + "/sub").c_str(), 0700) != 0)
            std::abort();
        std::atexit(removeFolder);
        return new std::string(pattern);
    }();
    return *path;
}

void removeFolder() {
    for (const char* name : cFileNames)
        std::remove((folder() + "/" + name).c_str());
    ::rmdir((folder() + "/sub").c_str());
    ::rmdir(folder().c_str());
}

void writeFile(const std::string& path, const char* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        std::abort();
    if (size != 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t from = 0;
    for (const char* name : cFileNames) {
        const std::size_t cut = from <= input.size() ? input.find("##", from) : std::string::npos;
        const std::size_t end = cut == std::string::npos ? input.size() : cut;
        const std::size_t start = from < input.size() ? from : input.size();
        writeFile(folder() + "/" + name, input.data() + start, end - start);
        from = cut == std::string::npos ? input.size() + 1 : cut + 2;
    }

    const kucs::cString mainFile((folder() + "/main.lng").c_str());
    kucs::cLIFileRules rules;
    rules.maxFileSize = std::uint64_t(1) << 20;
    kucs::cLILocale locale;
    locale.setFileRules(rules);
    try {
        locale.loadFromFile(mainFile);
        (void)locale.translate(kstd::cAsciiString("$KTR$key"));
    } catch (const kstd::cAbstractException&) {
        // refused input: fine
    }
    kucs::cLITrTable table;
    try {
        kucs::cLITranslationLoader::patchFromFile(mainFile, table, rules);
    } catch (const kstd::cAbstractException&) {
        // refused input: fine
    }
    return 0;
}
