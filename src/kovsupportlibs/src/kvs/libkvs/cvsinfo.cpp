// cVSInfo: the record of the history counters.
#include "kvs/libkvs/cvsinfo.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/casciistring.h"

namespace {

constexpr const char* cLabels[] = {"NNB", "NNF", "NCB", "NNC", "NC", "NF", "NOB"};

} // namespace

void cVSInfo::store(ksa::cAbstractSerializer& s) const {
    const unsigned int values[] = {mNewBugs, mNewFeatures, mNewBugFixes, mNewItems,
                                   mItems,   mFeatures,    mOpenBugs};
    for (unsigned int i = 0; i < 7; ++i) {
        s.newLabel(kstd::cAsciiString(cLabels[i]));
        s.store(values[i]);
    }
}

void cVSInfo::load(ksa::cAbstractDeserializer& d) {
    unsigned int values[7] = {};
    for (unsigned int i = 0; i < 7; ++i) {
        d.findLabel(kstd::cAsciiString(cLabels[i]));
        d.load(values[i]);
    }
    mNewBugs = values[0];
    mNewFeatures = values[1];
    mNewBugFixes = values[2];
    mNewItems = values[3];
    mItems = values[4];
    mFeatures = values[5];
    mOpenBugs = values[6];
}
