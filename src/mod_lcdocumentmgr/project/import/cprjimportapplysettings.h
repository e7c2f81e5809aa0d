// kdoc::cPrjImportApplySettings and kdoc::cPrjImportLockDocument: the last steps of a
// project import. The first calls the script's onProjectLoad once the data are restored;
// the second locks the document, through the script's onProjectLock when it has one.
#pragma once

#include "cprjimportscriptstep.h"

namespace kmva {
class cDMDataModel;
}

namespace kdoc {

/// States: 0 inject onProjectLoad, 1 wait for its end (with the component's time-out; a
/// document without script interpreter fails there), 2 finished.
class cPrjImportApplySettings final : public cPrjImportScriptStep {
public:
    explicit cPrjImportApplySettings(cComponent& component);
    void restart() override;

private:
    void act() override;
};

/// States: 0 call onProjectLock or lock by default, 1 wait for the call's end (with the
/// component's time-out; a document without script interpreter fails there), 2 finished.
/// The default lock disables the nodes of every sub-model of the document model except
/// "StartActions", down to five levels, and "StartActions.saRead"; the document model's own
/// nodes stay enabled.
class cPrjImportLockDocument final : public cPrjImportScriptStep {
public:
    explicit cPrjImportLockDocument(cComponent& component);
    void restart() override;

    /// Disables the nodes of model and of its sub-models, depth counted from 1 for the
    /// document model's sub-models; models deeper than five levels are left alone.
    static void lockModel(kmva::cDMDataModel& model, unsigned int depth);

private:
    void act() override;
};

} // namespace kdoc
