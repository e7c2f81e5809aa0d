// Reading translation patch files into a translation table.
#include "kov_core/ucs/clitranslationloader.h"

#include "kov_core/io/cfile.h"
#include "kov_core/io/cfs.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/ucs/clitranslationscanner.h"
#include "kov_core/ucs/clitrtable.h"
#include "kov_core/ucs/cstring.h"

namespace kucs {

void cLITranslationLoader::patchFromFile(const cString& path, cLITrTable& table,
                                         const cLIFileRules& rules) {
    cLITranslationScanner::tByteArray bytes;
    {
        cLITranslationScanner::checkFile(path, rules.maxFileSize);
        kio::cFile file = kpi::system().fileSystem.fileOpenRead(path);
        cLITranslationScanner::readFile(file, path, rules.maxFileSize, bytes);
    }
    cLITranslationScanner scanner(bytes, path, false);
    cString token;
    unsigned int id = 0;
    while (scanner.next(token, id)) {
        if (id == cLITranslationScanner::Comment) {
            scanner.skipComment();
        } else if (id == cLITranslationScanner::Quote) {
            cString key;
            scanner.readQuoted(key);
            scanner.expect(cLITranslationScanner::Equals, "$KTR$\"=\" expected!");
            scanner.expect(cLITranslationScanner::Quote, "$KTR$\" expected!");
            cString text;
            scanner.readQuoted(text);
            cLITranslationScanner::addEntry(table, key, text);
        }
    }
}

void cLITranslationLoader::loadFile(const cString& path, cLITrTable& table,
                                    const cLIFileRules& rules) {
    table.clear();
    patchFromFile(path, table, rules);
}

} // namespace kucs
