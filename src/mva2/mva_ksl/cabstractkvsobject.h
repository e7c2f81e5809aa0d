// cAbstractKVSObject: the base of every script value that stands for something of the
// model/view architecture (model nodes, forms, handler locks), with its binding core, its
// optional on-change script handler and the handler lock.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tsharedobjectwatch.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/objects/cgenericobject.h"

#include <cstdint>
#include <memory>

namespace kmva {
class cAbstractNodeUI;
} // namespace kmva
namespace ksl {
class cStatementBase;
} // namespace ksl

class cMVA2KSL;
class cKVSIntObject;
class cKVSBoolObject;
class cKVSStringObject;
class cKVSVoidObject;
class cKVSMessageObject;
class cKVSDoubleObject;
class cKVSGenericObject;
class cKVSVMMPhysicalObject;
class cKVSVMMLogicalObject;
class cKVSFormObject;
class cKVSHandlerBlockObject;

/// Borrows its binding core (never null; it outlives the object) and owns its on-change
/// handler. A copy shares the core, gets its own handler for the same function and
/// this-object, and starts unlocked.
class cAbstractKVSObject : public ksl::cGenericObject {
public:
    /// The on-change handler: calls a script function as an injected call whenever the
    /// owner's node changes, at most one call pending at a time. Owns its deferred work;
    /// watches (never keeps alive) the this-object. Being a connectable, its destruction
    /// detaches it from the popped statement and any planned restart, so neither reaches a
    /// deleted handler.
    class cOnChangeHandler : public krmi::cConnectable {
    public:
        /// Plans (without starting) the deferred work on the main work queue.
        cOnChangeHandler(cAbstractKVSObject& owner, const kucs::cString& functionName,
                         const kstd::tSharedObject<ksl::cAbstractObject>& thisObject);
        cOnChangeHandler(const cOnChangeHandler&) = delete;
        cOnChangeHandler& operator=(const cOnChangeHandler&) = delete;
        ~cOnChangeHandler() override;

        /// A change of the owner's node: injects the call unless the name is empty, the
        /// owner is locked (held for a retry), a call is pending (one more call after it)
        /// or the this-object has gone.
        void change();
        /// Starts the deferred work, which delivers a held change once the owner is unlocked.
        void retry();
        [[nodiscard]] const kucs::cString& functionName() const noexcept { return mFunctionName; }
        /// The this-object as it is now; null when none was given or it has gone.
        [[nodiscard]] kstd::tSharedObject<ksl::cAbstractObject> thisObject() const noexcept {
            return mThisObject.handle();
        }

    private:
        piVoid sltCallFinished(const ksl::cStatementBase& statement);
        piVoid sltDeferred();
        piVoid sltRestart();

        cAbstractKVSObject* mpOwner;
        cMVA2KSL* mpBinding;
        kucs::cString mFunctionName;
        kstd::tSharedObjectWatch<ksl::cAbstractObject> mThisObject;
        bool mIdle = true;
        bool mHasThisObject;
        bool mChangedWhileBusy = false;
        bool mChangedWhileLocked = false;
        kpi::cWork mDeferredWork;
    };

    /// No handler, exact-copy flag false, unlocked.
    cAbstractKVSObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding);
    cAbstractKVSObject(const cAbstractKVSObject& other);
    cAbstractKVSObject& operator=(const cAbstractKVSObject&) = delete;
    ~cAbstractKVSObject() override;

    /// Reads the script value, then writes it into the node (applyVarData).
    void deserialize(ksa::cAbstractDeserializer& in, int flags) override;
    /// The node's path and value, "<path> = <value>"; the path is the one the script named
    /// the node by (setNodePath), else the node's name; without a node the type's name.
    [[nodiscard]] kstd::cAsciiString toString() const override;
    /// The path the node was found by; cleared when the object takes another node.
    void setNodePath(const kstd::cAsciiString& path) { mNodePath = path; }
    [[nodiscard]] const kstd::cAsciiString& nodePath() const noexcept { return mNodePath; }
    [[nodiscard]] const cAbstractKVSObject* isKVSObject() const override { return this; }
    [[nodiscard]] cAbstractKVSObject* isKVSObject() override { return this; }

    /// The node, or null when the object has none.
    [[nodiscard]] virtual kmva::cAbstractNodeUI* hasModel() const = 0;
    [[nodiscard]] virtual kmva::cAbstractNodeUI& model() = 0;
    /// Appends the node's value as text and returns true; false here (kinds without a
    /// plain value).
    virtual bool appendValueText(kstd::cAsciiString& text) const;
    [[nodiscard]] virtual cKVSIntObject* isIntObject();
    [[nodiscard]] virtual cKVSBoolObject* isBoolObject();
    [[nodiscard]] virtual cKVSStringObject* isStringObject();
    [[nodiscard]] virtual cKVSVoidObject* isVoidObject();
    [[nodiscard]] virtual const cKVSMessageObject* isMessageObject() const;
    [[nodiscard]] virtual cKVSMessageObject* isMessageObject();
    [[nodiscard]] virtual cKVSDoubleObject* isDoubleObject();
    [[nodiscard]] virtual const cKVSGenericObject* isGenericObject() const;
    [[nodiscard]] virtual cKVSGenericObject* isGenericObject();
    [[nodiscard]] virtual cKVSVMMPhysicalObject* isVMMPhysicalObject();
    [[nodiscard]] virtual cKVSVMMLogicalObject* isVMMLogicalObject();
    [[nodiscard]] virtual cKVSFormObject* isKVSFormObject();
    [[nodiscard]] virtual const cKVSHandlerBlockObject* isKVSBlockObject() const;
    [[nodiscard]] virtual cKVSHandlerBlockObject* isKVSBlockObject();
    /// Submits the node's pending change; nothing without a node.
    virtual void submit();
    /// Writes the object's cached script value into its node.
    virtual void applyVarData() = 0;

    [[nodiscard]] cMVA2KSL& binding() const noexcept { return *mpBinding; }
    /// Replaces the handler by one for functionName on thisObject (may be null); an empty
    /// name gives a handler that never calls anything.
    void setOnChangeCallBack(const kucs::cString& functionName,
                             kstd::tSharedObject<ksl::cAbstractObject>& thisObject);
    /// The current handler, or null.
    [[nodiscard]] const cOnChangeHandler* onChangeHandler() const noexcept {
        return mpOnChangeHandler.get();
    }
    /// Reports a change to the handler, if any.
    void fireHandler();
    void submitOnChangeCallBack() { fireHandler(); }
    void lockHandler() noexcept { ++mHandlerLockCount; }
    void unlockHandler() noexcept { --mHandlerLockCount; }
    [[nodiscard]] bool isHandlerLocked() const noexcept { return mHandlerLockCount != 0; }
    /// Starts the handler's deferred work, if there is a handler.
    void retryHandler();
    void setNoKVSNoExactCopy(bool on) noexcept { mNoKVSExactCopy = on; }
    [[nodiscard]] bool isNoKVSExactCopy() const noexcept { return mNoKVSExactCopy; }

    /// Checked casts: the object as that kind, else kstd::cBugException "Not an ...".
    [[nodiscard]] cKVSIntObject& intObject();
    [[nodiscard]] cKVSBoolObject& boolObject();
    [[nodiscard]] cKVSStringObject& stringObject();
    [[nodiscard]] cKVSGenericObject& genericObject();
    [[nodiscard]] const cKVSGenericObject& genericObject() const;
    [[nodiscard]] cKVSVoidObject& voidObject();
    [[nodiscard]] cKVSMessageObject& messageObject();
    [[nodiscard]] const cKVSMessageObject& messageObject() const;
    [[nodiscard]] cKVSDoubleObject& doubleObject();
    [[nodiscard]] cKVSVMMPhysicalObject& vmmPhysicalObject();
    [[nodiscard]] cKVSVMMLogicalObject& vmmLogicalObject();
    [[nodiscard]] cKVSFormObject& formObject();
    [[nodiscard]] cKVSHandlerBlockObject& blockObject();
    [[nodiscard]] const cKVSHandlerBlockObject& blockObject() const;

private:
    cMVA2KSL* mpBinding;
    std::unique_ptr<cOnChangeHandler> mpOnChangeHandler;
    bool mNoKVSExactCopy = false;
    std::int32_t mHandlerLockCount = 0;
    kstd::cAsciiString mNodePath;
};
