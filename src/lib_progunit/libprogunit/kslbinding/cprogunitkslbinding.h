// cProgUnitKSLBinding: binds one programmer device into a script as the global object
// progUnit of the type "KSLEDType".
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/cabstractbinding.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

namespace ksl {
class cAbstractObject;
class cCallInjectStatement;
class cInterpreter;
}

/// Views the device node it was built for; borrows the interpreter while bound. The type
/// and the object progUnit that bind() adds belong to the interpreter. Main work queue only.
class cProgUnitKSLBinding : public ksl::cAbstractBinding, public krmi::cConnectable {
public:
    /// Assertion "ed.isValid()" for a node without device storage. Listens to the device's
    /// properties-changed reports.
    explicit cProgUnitKSLBinding(tProgUnitNode& ed);
    cProgUnitKSLBinding(const cProgUnitKSLBinding&) = delete;
    cProgUnitKSLBinding& operator=(const cProgUnitKSLBinding&) = delete;
    ~cProgUnitKSLBinding() override;

    /// Adds the type "KSLEDType" and the global object progUnit; assertion "med.isValid()"
    /// once the node is gone. Prepares the call of the script function
    /// "edNotifyPropertiesChanged" with one string argument (kept until unbind).
    void bind(ksl::cInterpreter& interpreter) override;
    /// Drops the prepared call and its argument and forgets the interpreter.
    void unbind() override;
    /// Views ed (a node holding a device) instead, also for the script's progUnit while
    /// bound, and listens to its device's properties-changed reports instead of the old one's.
    /// Assertion "mEd.isValid()" for a node without device storage.
    void rebind(kmva::cAbstractNodeUI& ed);

    /// The prepared notification call while bound, else null.
    [[nodiscard]] const ksl::cCallInjectStatement* notifyCall() const { return mpNotifyCall.get(); }

private:
    /// Writes the name to the debug output.
    piVoid sltNotifyEDPropertiesChanged(const kstd::cAsciiString& sPropertiesName);

    tProgUnitNode mEd;
    ksl::cInterpreter* mpInterpreter = nullptr;
    /// The script's progUnit while bound (the interpreter's).
    ksl::cAbstractObject* mpObject = nullptr;
    kstd::tSharedObject<ksl::cAbstractObject> mNotifyArgument;
    kstd::tAutoPtr<ksl::cCallInjectStatement> mpNotifyCall;
};
