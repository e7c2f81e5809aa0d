// The script type MVAHandlerLock: holds back the on-change handlers of a list of
// model-bound objects until it is released, and retries them afterwards.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "mva2/mva_ksl/types/ckvsopaquetype.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"

#include <vector>

class cMVA2KSL;

/// The type (id 120, method scope "LockerType" with release, isLocked and retry). Borrows
/// the binding core. Objects point at the registered instance; it is never copied.
class cKVSHandlerBlockType : public cKVSOpaqueType {
public:
    cKVSHandlerBlockType(ksl::cTypeManager& typeMgr, cMVA2KSL& core);
    cKVSHandlerBlockType(const cKVSHandlerBlockType&) = delete;
    cKVSHandlerBlockType& operator=(const cKVSHandlerBlockType&) = delete;
    ~cKVSHandlerBlockType() override;

    /// kstd::cBugException "Unable to create an object of KVSHandlerLock without
    /// constructor!".
    [[nodiscard]] ksl::cAbstractObject* createObject(ksl::cTypeManager& typeMgr, ksl::cScope& scope,
                                                     const kstd::tConstArrayRef<char>& name) override;
    /// The scope of the lock variable is left: the lock is released.
    void destruct(kstd::tSharedObject<ksl::cAbstractObject>& object) override;
    /// The constructor function MVAHandlerLock.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractFunction> userConstructor(ksl::cTypeManager& typeMgr,
                                                                         ksl::cScope& scope) override;

private:
    cMVA2KSL* mpCore;
};

/// A lock: holds its objects by strong reference and one handler lock on each until
/// released. A copy holds no objects (and so no locks). Destroying a lock unlocks nothing;
/// the language releases it through destruct() when its scope is left.
class cKVSHandlerBlockObject : public cAbstractKVSObject, public krmi::cConnectable {
public:
    using tObjects = std::vector<kstd::tSharedObject<ksl::cAbstractObject>>;

    cKVSHandlerBlockObject(ksl::cTypeManager& typeMgr, cMVA2KSL& core, cKVSHandlerBlockType& type);
    cKVSHandlerBlockObject(const cKVSHandlerBlockObject& other);
    cKVSHandlerBlockObject& operator=(const cKVSHandlerBlockObject&) = delete;
    ~cKVSHandlerBlockObject() override;

    [[nodiscard]] ksl::cAbstractObject* createCopy() const override;
    [[nodiscard]] ksl::cAbstractObject* createTmpCopy() const override;
    [[nodiscard]] ksl::cAbstractType& type() override { return *mpType; }
    [[nodiscard]] const ksl::cAbstractType& type() const override { return *mpType; }
    /// Always false.
    [[nodiscard]] bool isTrue() const override { return false; }
    /// Null: a lock has no node.
    [[nodiscard]] kmva::cAbstractNodeUI* hasModel() const override { return nullptr; }
    /// kstd::cBugException "cKVSHandlerBlockObject::model() called!".
    [[nodiscard]] kmva::cAbstractNodeUI& model() override;
    [[nodiscard]] const cKVSHandlerBlockObject* isKVSBlockObject() const override { return this; }
    [[nodiscard]] cKVSHandlerBlockObject* isKVSBlockObject() override { return this; }
    void applyVarData() override {}

    /// Exchanges the list with objects, then locks every object now listed.
    void swapObjectListAndLock(tObjects& objects);
    /// Unlocks every listed object once; later calls do nothing. The list is kept.
    void release();
    /// Retries the handler of every listed object, released or not.
    void retry();
    [[nodiscard]] bool isBlocking() const noexcept { return !mReleased; }
    /// release().
    void destruct() { release(); }

private:
    cKVSHandlerBlockType* mpType;
    tObjects mObjects;
    bool mReleased = false;
};
