// cKVSNodeFeatures: the undefined-name handler of the model-node types' method scopes that
// turns unknown method calls into reads and writes of the node's named features
// (getColor(), setColor(3), hasColor(0), color()).
#pragma once

#include "kov_sl/core/cabstractundefinedhandler.h"

namespace ksl {
class cTypeManager;
} // namespace ksl

/// Borrows the type manager. The feature functions it makes find the node through the
/// object they are called on, so one handler serves a type's method scope shared by all
/// its objects.
class cKVSNodeFeatures : public ksl::cAbstractUndefinedHandler {
public:
    explicit cKVSNodeFeatures(ksl::cTypeManager& typeMgr) noexcept : mpTypeMgr(&typeMgr) {}
    ~cKVSNodeFeatures() override;

    /// Always null: features are reached by method calls only.
    kstd::tSharedObject<ksl::cAbstractObject>
    createObjectOnDemand(const kstd::tConstArrayRef<char>& name, ksl::cScope& scope) override;
    /// A new feature function for name: getX reads X, setX writes X, hasX asks for X, any
    /// other name reads the feature named with its first letter upper-cased. Never null.
    kstd::tSharedObject<ksl::cAbstractFunction>
    createFunctionOnDemand(const kstd::tConstArrayRef<char>& name, ksl::cScope& scope) override;

private:
    ksl::cTypeManager* mpTypeMgr;
};
