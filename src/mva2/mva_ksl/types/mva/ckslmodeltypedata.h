// cKSLModelTypeData: what a value of the script type Model holds: a data model addressed by
// a path below a parent model, and the sub-models and nodes it created and manages itself.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cdmdatamodelwatch.h"

#include <vector>

namespace kmva {
class cAbstractNodeUI;
class cDMDataModel;
class cDVAbstractDataViewMgr;
} // namespace kmva

/// Borrows the view manager (it outlives every value); watches the parent and the model
/// (never keeps them alive). Owns, shared with its copies, the managed sub-models and nodes:
/// the last copy that lets go destroys them, and they leave their models by their own
/// signals. Invariant: valid (isValid) exactly while the watched model exists.
class cKSLModelTypeData {
public:
    /// The model at path below parent (null provider), when one exists; else invalid.
    cKSLModelTypeData(kmva::cDVAbstractDataViewMgr& viewMgr, kmva::cDMDataModel& parent,
                      const kucs::cString& path);
    /// The model itself, without parent: nothing can be created below it.
    cKSLModelTypeData(kmva::cDVAbstractDataViewMgr& viewMgr, kmva::cDMDataModel& model);
    cKSLModelTypeData(const cKSLModelTypeData& other) = default;
    /// Copies parent, model, path and the managed lists (shared); keeps this view manager.
    /// The former managed content is released.
    cKSLModelTypeData& operator=(const cKSLModelTypeData& other);
    ~cKSLModelTypeData();

    [[nodiscard]] const kucs::cString& path() const noexcept { return mPath; }
    /// Releases the managed content, forgets the model and takes path (non-ASCII as "?");
    /// the value stays invalid until a create operation.
    void setPath(const kstd::cAsciiString& path);
    /// Releases the managed nodes, then the managed models (newest first).
    void clear();
    /// Creates the missing sub-models of the path in the on-demand stores of their parents
    /// (the tree owns them) and attaches to the last one. Without parent
    /// kstd::cRuntimeException "Model is unable to create sub models without existing
    /// parent!". Models created before a failure stay. Cost: O(segments).
    void createPersistentModel();
    /// The same, but the new sub-models are owned by this value (and its copies) and only
    /// registered in their parents.
    void createManagedModel();
    [[nodiscard]] bool isValid() const noexcept { return static_cast<bool>(mModel); }
    /// The model; kstd::cRuntimeException "Model %name% does not exists!" when there is none.
    [[nodiscard]] kmva::cDMDataModel& top();
    [[nodiscard]] const kmva::cDMDataModel& top() const;
    /// Keeps node alive as long as this value or a copy holds it.
    void addManagedNode(kstd::tSharedObject<kmva::cAbstractNodeUI> node);
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& viewMgr() const noexcept { return *mpViewMgr; }

private:
    /// The deepest existing model of the path and the names of the missing segments.
    kmva::cDMDataModel& resolve(std::vector<kstd::cAsciiString>& missing);

    kmva::cDVAbstractDataViewMgr* mpViewMgr;
    kmva::cDMDataModelWatch mParent;
    kmva::cDMDataModelWatch mModel;
    kucs::cString mPath;
    std::vector<kstd::tSharedObject<kmva::cDMDataModel>> mManagedModels;
    std::vector<kstd::tSharedObject<kmva::cAbstractNodeUI>> mManagedNodes;
};
