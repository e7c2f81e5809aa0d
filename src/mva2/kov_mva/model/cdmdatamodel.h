// kmva::cDMDataModel: a named model of the model/view tree. It lists its nodes and
// sub-models, announces them to listeners and to the data-view manager, resolves dotted
// paths, keeps the store of elements made on demand and writes and reads its values.
#pragma once

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarraytraits.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tptrlist.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace kcs {
class cAbstractComponent;
class cModuleMgr;
} // namespace kcs

namespace kmva {

class cAbstractNodeUI;
class cDMDataModel;
class cDVAbstractDataViewMgr;

} // namespace kmva

// The signal types of models and of the view manager, made once in the library.
namespace krmi {
extern template class tLocalSignalBase<piVoid, const kmva::cDMDataModel&>;
extern template class tLocalSignal<piVoid, const kmva::cDMDataModel&>;
extern template class tLocalSignalBase<piVoid, kmva::cDMDataModel&>;
extern template class tLocalSignal<piVoid, kmva::cDMDataModel&>;
extern template class tLocalSignalBase<piVoid, const kmva::cDMDataModel&, kmva::cAbstractNodeUI&>;
extern template class tLocalSignal<piVoid, const kmva::cDMDataModel&, kmva::cAbstractNodeUI&>;
extern template class tLocalSignalBase<piVoid, const kmva::cDMDataModel&,
                                       const kmva::cAbstractNodeUI&>;
extern template class tLocalSignal<piVoid, const kmva::cDMDataModel&, const kmva::cAbstractNodeUI&>;
extern template class tLocalSignalBase<piVoid, const kcs::cAbstractComponent&>;
extern template class tLocalSignal<piVoid, const kcs::cAbstractComponent&>;
} // namespace krmi

namespace kmva {

/// A model of the tree. It lists its nodes and its sub-models in insertion order and owns
/// neither list's elements: their owners decide when they end (a sub-model tells its parent
/// through sigDestroyed, a node through its sigInvalid). It owns its six signals (made on
/// the first call of their accessors, invocation behaviour 1) and its on-demand store,
/// which owns the models and nodes made on demand under it. It has no pointer to its
/// parent. The view manager, the provider component and the on-demand owner are borrowed.
///
/// Registration (announcing the model and everything in it for the first time) follows the
/// registration mode; see RegistrationMode. Positions in the two lists stay valid until
/// their element leaves (its end, clear(), codClear, codRemove). The view manager must
/// outlive the model. Everything runs on the main work queue.
class cDMDataModel : public krmi::cConnectable {
public:
    /// How and when a model registers, and what it announces afterwards.
    enum RegistrationMode : std::uint32_t {
        /// Registers at once and hangs itself under the view manager's root "/"; afterwards
        /// only sub-model additions reach the view manager.
        RegisterAtRoot = 0,
        /// A work registers it from the main queue later (mode 2 from then on); never
        /// under the root.
        RegisterLater = 1,
        /// Registers at once without the root; additions and removals of nodes and
        /// sub-models reach the view manager.
        RegisterWithoutRoot = 2,
        /// Never registers; additions are silent, removals emit only the model's own
        /// signals (the root model and detached models).
        RegisterNever = 3
    };
    /// What codModel (and codNode) does with the path's last segment.
    enum CodPolicy : std::uint32_t {
        /// Every segment is reused when it exists and created when not.
        CodReuse = 0,
        /// As CodReuse, but the last segment is always created anew.
        CodCreateLast = 1
    };

    using tNodeList = kstd::tPtrList<cAbstractNodeUI>;
    /// A list of models that finds a model's entry without a walk: an index from model to
    /// list node, filled by insert and guardedInsert and emptied as nodes are destroyed.
    /// The ways to insert that the index does not follow, and those that move nodes to
    /// another list, are not offered. A model listed twice, or whose index entry could not
    /// be made, leaves the list to walk for it until the list is empty again.
    class cModelList : public kstd::tPtrList<cDMDataModel> {
        using Base = kstd::tPtrList<cDMDataModel>;

    public:
        cModelList() = default;
        cModelList(const cModelList&) = delete;
        cModelList& operator=(const cModelList&) = delete;
        ~cModelList() override;

        /// Links model before pos (as the plain list does) and indexes it.
        cDMDataModel*& insert(const iterator& pos, cDMDataModel* const& model);
        /// insert, taking the model over as tPtrList::guardedInsert does.
        cDMDataModel* guardedInsert(const iterator& pos, kstd::tAutoPtr<cDMDataModel> model);
        /// The first entry of model, end() when it is not listed.
        [[nodiscard]] iterator find(const cDMDataModel* model);
        /// Erases every entry of model; model is only compared, never used.
        void removeAll(const cDMDataModel* model);

        void insert(const iterator&, const cModelList&) = delete;
        void append(const cModelList&) = delete;
        void append_net(const cModelList&) = delete;
        void insertSorted(cDMDataModel*, bool) = delete;
        void insertSorted(const cModelList&, bool) = delete;
        void take(iterator, cModelList&) = delete;
        void swap(cModelList&) = delete;
        void swapWithOwnership(cModelList&) = delete;
        void moveFrom(cModelList&) = delete;
        using Base::take;

    protected:
        /// Drops the node's index entry, then releases it as tPtrList does.
        void beforeNodeDestroy(ElementNode& node) const override;

    private:
        mutable std::unordered_map<const cDMDataModel*, Node*> mIndex;
        /// False while a listed entry may be missing from the index.
        bool mAllIndexed = true;
    };

    using tModelList = cModelList;
    using tNameView = kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>;

    using tSigDestroyed = krmi::localSignal1<piVoid, const cDMDataModel&>;
    using tSigElementRegistered = krmi::localSignal2<piVoid, const cDMDataModel&, cAbstractNodeUI&>;
    using tSigElementRemoved =
        krmi::localSignal2<piVoid, const cDMDataModel&, const cAbstractNodeUI&>;
    using tSigSubModelRegistered = krmi::localSignal1<piVoid, cDMDataModel&>;
    using tSigSubModelRemoved = krmi::localSignal1<piVoid, const cDMDataModel&>;
    using tSigComponentSet = krmi::localSignal1<piVoid, const kcs::cAbstractComponent&>;

    /// The store of the elements made on demand under a model: owns its models and nodes
    /// (guard mode 1), each list in insertion order. Destroying it deletes the nodes first,
    /// then the models.
    class cCod {
    public:
        /// Both lists empty.
        cCod();
        cCod(const cCod&) = delete;
        cCod& operator=(const cCod&) = delete;
        ~cCod();

        /// Takes model over and appends it; returns it. The model is deleted when appending
        /// fails. model must not be empty.
        cDMDataModel& addModel(kstd::tAutoPtr<cDMDataModel> model);
        /// Takes node over and appends it; returns it. The node is deleted when appending
        /// fails. node must not be empty.
        cAbstractNodeUI& addNode(kstd::tAutoPtr<cAbstractNodeUI> node);
        /// With recursive, first codClear(true) on every stored model; then deletes the
        /// stored models, then the stored nodes, each in list order.
        void clear(bool recursive);
        /// A stored model drops its own on-demand elements (codClear(recursive)) and is
        /// deleted; any other model is left alone.
        void remove(cDMDataModel& model, bool recursive);
        /// A stored node is deleted; any other node is left alone.
        void remove(cAbstractNodeUI& node);

        [[nodiscard]] const tModelList& models() const noexcept { return mModels; }
        [[nodiscard]] const tNodeList& nodes() const noexcept { return mNodes; }

    private:
        tModelList mModels;
        tNodeList mNodes;
    };

    /// A stand-alone model: mode 2, no view manager, no component, not registered.
    explicit cDMDataModel(const kstd::cAsciiString& name);
    /// Unless mode is 3, takes the application's view manager when mgr.app() supports data
    /// view management. Then mode 0 and 2 register at once, mode 1 schedules the work
    /// "delayed registration of data model". Errors of listeners pass on; the model then
    /// announces its end as the destructor does and leaves the root again. mgr.app()
    /// throws without an application.
    cDMDataModel(kcs::cModuleMgr& mgr, const kstd::cAsciiString& name, RegistrationMode mode);
    /// Mode 0 with provider component: takes the view manager as above, sets the component
    /// (setComponent), then registers.
    cDMDataModel(kcs::cModuleMgr& mgr, const kstd::cAsciiString& name,
                 const kcs::cAbstractComponent& component);
    /// A sub-model of parent, mode 2, with parent's view manager and component. Without a
    /// codOwner it follows the parent's later components; with one it is on demand
    /// (isCOD()) and does not follow. Adds itself to parent (addModel) and registers. When
    /// a listener throws, the model announces its end, leaves parent's list again and the
    /// error passes on.
    cDMDataModel(const kstd::cAsciiString& name, cDMDataModel& parent, cDMDataModel* codOwner);
    cDMDataModel(const cDMDataModel&) = delete;
    cDMDataModel& operator=(const cDMDataModel&) = delete;
    /// Tells the view manager (sigSomethingRemoved, sigModelRemoved with this model), emits
    /// sigDestroyed, then clear(): the models and nodes made on demand here are deleted,
    /// the others live on. Errors of listeners are dropped.
    ~cDMDataModel() override;

    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    /// The nodes in insertion order; not owned.
    [[nodiscard]] const tNodeList& lstNodes() const noexcept { return mNodes; }
    [[nodiscard]] tNodeList& lstNodes() noexcept { return mNodes; }
    /// The sub-models in insertion order; not owned.
    [[nodiscard]] const tModelList& lstModels() const noexcept { return mModels; }
    [[nodiscard]] tModelList& lstModels() noexcept { return mModels; }
    /// True for a model made on demand or handed to a store.
    [[nodiscard]] bool isCOD() const noexcept { return mCodFlag == 1; }
    /// The current registration mode (mode 1 turns into 2 when its work ran).
    [[nodiscard]] RegistrationMode registrationMode() const noexcept { return mRegistrationMode; }
    /// Has no effect.
    void flush() {}

    /// Emitted by the destructor with the dying model.
    tSigDestroyed& sigDestroyed();
    /// A node was added or announced by the registration: this model, the node.
    tSigElementRegistered& sigElementRegistered();
    /// A node left the model: this model, the node.
    tSigElementRemoved& sigElementRemoved();
    /// A sub-model was added or announced by the registration.
    tSigSubModelRegistered& sigSubModelRegistered();
    /// A sub-model left the model (or codRemove names it).
    tSigSubModelRemoved& sigSubModelRemoved();
    /// setComponent was called with the component.
    tSigComponentSet& sigComponentSet();

    /// The view manager; without one kstd::cBugException "Datamodel <name> has no link to
    /// view manager!".
    [[nodiscard]] cDVAbstractDataViewMgr& viewMgr() const;
    /// Keeps mgr (not owned); with delayedRegistration schedules the delayed registration
    /// without changing the mode.
    void setViewMgr(cDVAbstractDataViewMgr& mgr, bool delayedRegistration);
    /// Keeps component (not owned) and emits sigComponentSet; the sub-models that follow
    /// this model take it over in turn.
    void setComponent(const kcs::cAbstractComponent& component);
    /// The on-demand owner's location when there is one, else the component's address,
    /// else (1, 1).
    [[nodiscard]] kcs::cComponentAddr modelProviderLocation() const;

    /// Appends node (not owned) and listens to its sigInvalid. Modes 0 and 2 emit
    /// sigElementRegistered; mode 2 with a view manager also its sigSomethingNew. Errors of
    /// listeners pass on; the node stays in the list.
    void addNode(cAbstractNodeUI& node);
    /// Appends model (not owned); see the iterator form.
    void addModel(cDMDataModel& model);
    /// Inserts model (not owned) before pos, a position of lstModels(), and listens to its
    /// sigDestroyed unless it is on demand of this model. Modes 0 and 2 emit
    /// sigSubModelRegistered and, with a view manager, its sigSomethingNew and sigModelNew.
    /// When a listener throws, an on-demand model leaves the list again; any other stays.
    /// The error passes on.
    void addModel(tModelList::iterator pos, cDMDataModel& model);
    /// Takes model over into this model's store and appends it; returns it.
    cDMDataModel& addModel(kstd::tAutoPtr<cDMDataModel> model);
    /// Takes model over into this model's store, marks it on demand of this model, gives it
    /// this model's view manager (also none) and inserts it before pos as the reference
    /// form does; returns it. A model that already has an on-demand owner raises
    /// kstd::cBugException "Must not add a model ("<model>") which has been created on
    /// demand (in <owner>)!" and stays with the store that owns it (the auto pointer gives
    /// it up without deleting it). model must not be empty.
    cDMDataModel& addModel(tModelList::iterator pos, kstd::tAutoPtr<cDMDataModel> model);

    /// Forgets every sub-model and node without announcing it and deletes the on-demand
    /// store with everything in it. The nodes keep their connections to this model.
    void clear();

    /// Writes the model: its name as label (unless no labels are preferred), then with flag
    /// 4 a context named after the model holding every sub-model and node written with the
    /// same flags; without 4 every sub-model with flags 1 and every node with flags.
    /// Flags: 1 values, 2 node properties, 4 one context per model.
    void serialize(ksa::cAbstractSerializer& s, unsigned int flags) const;
    /// Reads into the existing sub-models and nodes (nothing is created or removed); the
    /// caller has positioned d (entered the model's context for the flag-4 layout). Every
    /// sub-model is read with flags 1, or, with flag 4, from within its own context with the
    /// same flags, as serialize writes it. Flags: 1 values, 2 node properties, 4 one
    /// context per model, 8 missing labels skip their element, 16 submit each node after
    /// reading it. Errors pass on; what was read before keeps its new value.
    void deserializeExisting(ksa::cAbstractDeserializer& d, unsigned int flags);

    /// The deepest model that a prefix of path reaches (this model when the first segment
    /// fails); rest receives the unresolved remainder from the first unresolved segment on,
    /// or is empty. The provider filter (0, 0) lets every sub-model pass, any other address
    /// only sub-models with that modelProviderLocation(). The last argument is unused.
    /// Never null.
    [[nodiscard]] cDMDataModel* tryFindModelLastSegment(const kstd::cAsciiString& path,
                                                        kstd::cAsciiString& rest,
                                                        const kcs::cComponentAddr& provider,
                                                        cDMDataModel** unused = nullptr);
    /// The model path names, or null.
    [[nodiscard]] cDMDataModel* tryFindModel(const kstd::cAsciiString& path,
                                             const kcs::cComponentAddr& provider);
    /// The model path names; else kstd::cRuntimeException "No model for object "<path>"
    /// exists.".
    [[nodiscard]] cDMDataModel& findModel(const kstd::cAsciiString& path,
                                          const kcs::cComponentAddr& provider);
    /// The first node of this model (sub-models not searched) named name, or null.
    [[nodiscard]] cAbstractNodeUI* tryFindNodeNoPath(const tNameView& name) const;
    /// The node that the node path names, or null. owner (may be null) is set to null,
    /// then to the model that the path's model part names when it exists.
    [[nodiscard]] cAbstractNodeUI* tryFindNode(const kstd::cAsciiString& path,
                                               const kcs::cComponentAddr& provider,
                                               cDMDataModel** owner = nullptr);
    /// As above; when the model part resolves, rest becomes the node's name and owner the
    /// model; otherwise rest holds the unresolved remainder of the model part and owner
    /// stays null.
    [[nodiscard]] cAbstractNodeUI* tryFindNode(const kstd::cAsciiString& path,
                                               kstd::cAsciiString& rest,
                                               const kcs::cComponentAddr& provider,
                                               cDMDataModel** owner = nullptr);
    /// The node that the node path names; else kstd::cRuntimeException "No model for
    /// object "<path>" exists." naming the whole path.
    [[nodiscard]] cAbstractNodeUI& findNode(const kstd::cAsciiString& path,
                                            const kcs::cComponentAddr& provider,
                                            cDMDataModel** owner = nullptr);
    /// base when no sub-model or node of this model is named so, else base followed by the
    /// first counter 0, 1, ... that gives a free name; "unique" when that is empty.
    /// Cost: O(elements), one walk.
    [[nodiscard]] kstd::cAsciiString uniqueName(const kstd::cAsciiString& base) const;

    /// The model that path names below this one, creating each missing segment as an
    /// on-demand sub-model owned by the store of its parent, with this model as on-demand
    /// owner. CodCreateLast always creates the last segment; other values act as CodReuse.
    /// An empty path (or dots alone) gives this model. Errors of listeners pass on; the
    /// model whose announcement failed is gone again.
    cDMDataModel& codModel(const kstd::cAsciiString& path, CodPolicy policy);
    /// The node of class N named name: with CodReuse an existing node of that name and
    /// class; else a new N(name), owned by the store and added with addNode.
    template <class N> N& codNode(const kstd::cAsciiString& name, CodPolicy policy);
    /// Takes the store's models and nodes out of the lists and deletes them (with
    /// recursive, each stored model first drops its own on-demand elements). No store:
    /// nothing.
    void codClear(bool recursive);
    /// With a store: emits sigSubModelRemoved with model, deletes it when the store owns it
    /// (after its own codClear(recursive)) and takes it out of the list. No store: nothing.
    void codRemove(cDMDataModel& model, bool recursive);
    /// With a store: deletes node when the store owns it and takes it out of the list. No
    /// store: nothing.
    void codRemove(cAbstractNodeUI& node);

private:
    /// The store, made empty on first use.
    cCod& cod();
    /// Appends to the root of the view manager (mode 0), then announces the sub-models and
    /// nodes and tells the view manager.
    void internalRegister();
    /// Plans sltDelayedRegistration on the main queue.
    void scheduleRegistration();
    /// Tells the view manager and sigDestroyed that the model ends; drops listeners' errors.
    void announceEnd() noexcept;
    /// After a failed constructor: announceEnd(), then out of parent's and the root's list.
    void unlinkFailedConstruction(cDMDataModel* parent) noexcept;
    /// Mode 1 becomes 2, then internalRegister().
    piVoid sltDelayedRegistration();
    /// Follows the parent's component.
    piVoid sltComponentSet(const kcs::cAbstractComponent& component);
    /// A sub-model ends: leaves the list; removal is announced. Errors are dropped.
    piVoid sltSubModelRemoved(const cDMDataModel& model);
    /// A node becomes invalid: leaves the list; removal is announced. Errors are dropped.
    piVoid sltNodeRemoved(const cAbstractNodeUI& node);

    cDVAbstractDataViewMgr* mpViewMgr = nullptr;
    RegistrationMode mRegistrationMode = RegisterWithoutRoot;
    kstd::cAsciiString mName;
    tNodeList mNodes;
    tModelList mModels;
    const kcs::cAbstractComponent* mpComponent = nullptr;
    std::unique_ptr<cCod> mpCod;
    std::unique_ptr<tSigDestroyed> mpSigDestroyed;
    std::unique_ptr<tSigElementRegistered> mpSigElementRegistered;
    std::unique_ptr<tSigElementRemoved> mpSigElementRemoved;
    std::unique_ptr<tSigSubModelRegistered> mpSigSubModelRegistered;
    std::unique_ptr<tSigSubModelRemoved> mpSigSubModelRemoved;
    std::unique_ptr<tSigComponentSet> mpSigComponentSet;
    bool mClearing = false;
    std::uint32_t mCodFlag = 0;
    cDMDataModel* mpCodOwner = nullptr;
};

template <class N> N& cDMDataModel::codNode(const kstd::cAsciiString& name, CodPolicy policy) {
    if (policy == CodReuse) {
        if (N* found = dynamic_cast<N*>(tryFindNode(name, kcs::cComponentAddr(0, 0))))
            return *found;
    }
    N& node = static_cast<N&>(cod().addNode(kstd::tAutoPtr<cAbstractNodeUI>(new N(name))));
    addNode(node);
    return node;
}

} // namespace kmva
