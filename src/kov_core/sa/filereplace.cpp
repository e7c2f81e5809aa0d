// Whole-file replacement for the writers' storeToFile: the bytes go through the file
// layer's atomic save (kio::cAtomicSave) in the pieces the array proxy offers.
#include "kov_core/sa/filereplace.h"

#include "kov_core/io/catomicsave.h"
#include "kov_core/ucs/cstring.h"

namespace ksa {

void writeFileReplacing(const kucs::cString& fileName,
                        const kstd::tAbstractConstArrayProxy<char>& bytes) {
    kio::cAtomicSave save(fileName);
    const unsigned int length = bytes.proxyLength();
    const unsigned int block = bytes.proxyPreferredBlockSize();
    for (unsigned int pos = 0; pos < length;) {
        const unsigned int rest = length - pos;
        const unsigned int n = block == 0 || block > rest ? rest : block;
        save.write(bytes.proxyProvideData(pos, n), n);
        pos += n;
    }
    save.commit();
}

} // namespace ksa
