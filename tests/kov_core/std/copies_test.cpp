// Member-wise copies of small base-library classes: a date and a tokenizer special.
#include "kov_core/std/cabstracttokenspecification.h"
#include "kov_core/std/cdate.h"

#include <gtest/gtest.h>

TEST(cDateTest, CopiesCarryEveryField) {
    const kstd::cDate source(29, 2, 2024);
    kstd::cDate copy(source);
    kstd::cDate assigned;
    assigned = source;
    for (const kstd::cDate* d : {&copy, &assigned}) {
        EXPECT_EQ(d->day(), 29u);
        EXPECT_EQ(d->month(), 2u);
        EXPECT_EQ(d->year(), 2024u);
        EXPECT_EQ(d->daysPast(), source.daysPast());
    }
}

TEST(cAbstractTokenSpecTest, CopiesCarryKindHintsAndCounter) {
    unsigned int counter = 0;
    kstd::cAbstractTokenSpec source(kstd::cAbstractTokenSpec::Key);
    source.setHints(4);
    source.leaveCount(&counter);

    kstd::cAbstractTokenSpec copy(source);
    kstd::cAbstractTokenSpec assigned(kstd::cAbstractTokenSpec::Separator);
    assigned = source;
    for (kstd::cAbstractTokenSpec* s : {&copy, &assigned}) {
        EXPECT_EQ(s->type(), kstd::cAbstractTokenSpec::Key);
        EXPECT_EQ(s->numHints(), 4u);
        s->hint();
        EXPECT_EQ(s->numHints(), 5u);
    }
    EXPECT_EQ(counter, 2u) << "copies count into the same external counter";
    EXPECT_EQ(source.numHints(), 4u);
}
