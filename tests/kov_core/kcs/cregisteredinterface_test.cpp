// cRegisteredInterface: which records delete their interface, also after assignment.
#include "interfacetesthelpers.h"
#include "kov_core/kcs/cregisteredinterface.h"
#include "kov_core/std/cbugexception.h"

#include <gtest/gtest.h>

using kcs::cAbstractInterface;
using kcs::cInterfaceDesc;
using kcs::cRegisteredInterface;
using kovtest::cCountedInterface;

TEST(cRegisteredInterfaceTest, OnlyTheOwningRecordDeletesEvenAfterAssignment) {
    int deletions = 0;
    cCountedInterface borrowed(cInterfaceDesc{}, &deletions);
    {
        cRegisteredInterface owner(kstd::tAutoPtr<cAbstractInterface>(
            new cCountedInterface(cInterfaceDesc{}, &deletions)));
        cRegisteredInterface referrer(borrowed);
        EXPECT_TRUE(owner.isOwner());
        EXPECT_FALSE(referrer.isOwner());
        EXPECT_FALSE(owner == referrer);

        referrer = owner; // refers to the owned interface, ownership stays with owner
        EXPECT_TRUE(referrer == owner);
        EXPECT_FALSE(referrer.isOwner());
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);

    // A pointer that owns nothing gives a record that owns nothing.
    {
        const cRegisteredInterface record(
            kstd::tAutoPtr<cAbstractInterface>(&borrowed, kstd::tAutoPtrType::NotOwned));
        EXPECT_FALSE(record.isOwner());
        EXPECT_EQ(&record.interface(), &borrowed);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(cRegisteredInterfaceTest, EmptyPointerFailsTheAssertion) {
    EXPECT_THROW(cRegisteredInterface(kstd::tAutoPtr<cAbstractInterface>()), kstd::cBugException);
}
