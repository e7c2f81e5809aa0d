// kmva::cDMDataModel: construction, registration, the element lists and their
// announcements, the on-demand store, serialization and path lookups.
#include "mva2/kov_mva/model/cdmdatamodel.h"

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"
#include "mva2/kov_mva/view/cdvabstractappservices.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

#include <cstring>
#include <exception>
#include <vector>

namespace krmi {
template class tLocalSignalBase<piVoid, const kmva::cDMDataModel&>;
template class tLocalSignal<piVoid, const kmva::cDMDataModel&>;
template class tLocalSignalBase<piVoid, kmva::cDMDataModel&>;
template class tLocalSignal<piVoid, kmva::cDMDataModel&>;
template class tLocalSignalBase<piVoid, const kmva::cDMDataModel&, kmva::cAbstractNodeUI&>;
template class tLocalSignal<piVoid, const kmva::cDMDataModel&, kmva::cAbstractNodeUI&>;
template class tLocalSignalBase<piVoid, const kmva::cDMDataModel&, const kmva::cAbstractNodeUI&>;
template class tLocalSignal<piVoid, const kmva::cDMDataModel&, const kmva::cAbstractNodeUI&>;
template class tLocalSignalBase<piVoid, const kcs::cAbstractComponent&>;
template class tLocalSignal<piVoid, const kcs::cAbstractComponent&>;
} // namespace krmi

namespace kmva {

namespace {

/// Erases every element of list equal to p; p is only compared, never used.
template <class T> void removeAll(kstd::tPtrList<T>& list, const T* p) {
    for (auto it = list.begin(); it != list.end();) {
        auto current = it;
        ++it;
        if (*current == p)
            list.erase(current);
    }
}

template <class T> bool contains(const kstd::tPtrList<T>& list, const T* p) {
    for (const T* element : list) {
        if (element == p)
            return true;
    }
    return false;
}

/// Calls f(node) for every node of list, in order. Every list node between the sentinels
/// holds a node, so the walk takes the values without asking each list node (a virtual
/// call per node). f must keep the current node in the list, as with any walk.
template <class tFunction> void forEachNode(const cDMDataModel::tNodeList& list, tFunction f) {
    using tListNode = cDMDataModel::tNodeList::Node;
    using tElementNode = cDMDataModel::tNodeList::ElementNode;
    tListNode* const tail = list.end().node().node();
    for (tListNode* n = list.begin().node().node(); n != tail; n = n->next())
        f(*static_cast<tElementNode*>(n)->value());
}

/// The next segment of path from pos on (dots skipped); false when none is left. pos ends
/// behind the segment.
bool nextSegment(const kstd::cAsciiString& path, unsigned int& pos, unsigned int& start,
                 unsigned int& length) {
    const char* const text = path.c_str();
    const unsigned int size = path.length();
    while (pos < size && text[pos] == '.')
        ++pos;
    if (pos >= size)
        return false;
    start = pos;
    while (pos < size && text[pos] != '.')
        ++pos;
    length = pos - start;
    return true;
}

bool nameIs(const kstd::cAsciiString& name, const char* text, unsigned int length) {
    return name.length() == length && std::memcmp(name.c_str(), text, length) == 0;
}

/// Splits a node path at its last '.' from the second character on: the model part (with
/// the dot) and the node's name.
void splitNodePath(const kstd::cAsciiString& path, kstd::cAsciiString& modelPath,
                   kstd::cAsciiString& nodeName) {
    const char* const text = path.c_str();
    unsigned int dot = path.length();
    while (dot > 1 && text[dot - 1] != '.')
        --dot;
    if (dot > 1) {
        nodeName = kstd::cAsciiString(path, dot);
        modelPath = path;
        modelPath.erase(dot, path.length() - dot);
    } else {
        modelPath.clear();
        nodeName = path;
    }
}

bool passesFilter(const cDMDataModel& model, const kcs::cComponentAddr& provider) {
    if (provider.queueID() == 0 && provider.moduleID() == 0)
        return true;
    return model.modelProviderLocation() == provider;
}

} // namespace

// --- the model list ------------------------------------------------------------------------

cDMDataModel::cModelList::~cModelList() {
    // The nodes go while this class is still whole: each leaves the index on its way.
    clear();
}

cDMDataModel*& cDMDataModel::cModelList::insert(const iterator& pos, cDMDataModel* const& model) {
    cDMDataModel*& value = Base::insert(pos, model);
    Node* const node = pos.node().node()->previous();
    // Without its entry the model is still found, by a walk.
    try {
        if (!mIndex.try_emplace(model, node).second)
            mAllIndexed = false;
    } catch (...) {
        mAllIndexed = false;
    }
    return value;
}

cDMDataModel* cDMDataModel::cModelList::guardedInsert(const iterator& pos,
                                                      kstd::tAutoPtr<cDMDataModel> model) {
    insert(pos, model.get());
    return model.release();
}

cDMDataModel::cModelList::iterator cDMDataModel::cModelList::find(const cDMDataModel* model) {
    if (mAllIndexed) {
        using tPosition = tListItNode<kstd::tList<cDMDataModel*>, cDMDataModel*>;
        const auto entry = mIndex.find(model);
        return entry == mIndex.end() ? end() : iterator(tPosition(entry->second));
    }
    for (auto it = begin(); it != end(); ++it)
        if (*it == model)
            return it;
    return end();
}

void cDMDataModel::cModelList::removeAll(const cDMDataModel* model) {
    if (const auto entry = mIndex.find(model); entry != mIndex.end())
        erase(entry->second); // its entry goes with the node
    if (!mAllIndexed)
        kmva::removeAll(*this, model);
    if (empty())
        mAllIndexed = true;
}

void cDMDataModel::cModelList::beforeNodeDestroy(ElementNode& node) const {
    if (const auto entry = mIndex.find(node.value());
        entry != mIndex.end() && entry->second == &node)
        mIndex.erase(entry);
    Base::beforeNodeDestroy(node);
}

// --- the on-demand store -------------------------------------------------------------------

cDMDataModel::cCod::cCod() {
    mModels.setGuardMode(tModelList::DeleteObject);
    mNodes.setGuardMode(tNodeList::DeleteObject);
}

cDMDataModel::cCod::~cCod() = default;

cDMDataModel& cDMDataModel::cCod::addModel(kstd::tAutoPtr<cDMDataModel> model) {
    return *mModels.guardedInsert(mModels.end(), model);
}

cAbstractNodeUI& cDMDataModel::cCod::addNode(kstd::tAutoPtr<cAbstractNodeUI> node) {
    return *mNodes.guardedInsert(mNodes.end(), node);
}

void cDMDataModel::cCod::clear(bool recursive) {
    if (recursive) {
        for (cDMDataModel* model : mModels)
            model->codClear(true);
    }
    mModels.clear();
    mNodes.clear();
}

void cDMDataModel::cCod::remove(cDMDataModel& model, bool recursive) {
    const auto it = mModels.find(&model);
    if (it == mModels.end())
        return;
    model.codClear(recursive);
    mModels.erase(it);
}

void cDMDataModel::cCod::remove(cAbstractNodeUI& node) {
    for (auto it = mNodes.begin(); it != mNodes.end(); ++it) {
        if (*it == &node) {
            mNodes.erase(it);
            return;
        }
    }
}

// --- construction --------------------------------------------------------------------------

cDMDataModel::cDMDataModel(const kstd::cAsciiString& name) : mName(name) {}

cDMDataModel::cDMDataModel(kcs::cModuleMgr& mgr, const kstd::cAsciiString& name,
                           RegistrationMode mode)
    : mRegistrationMode(mode), mName(name) {
    mName.optimizeMemory();
    if (mode == RegisterNever)
        return;
    cDVAbstractAppServices& app = cDVAbstractAppServices::of(mgr);
    if (app.supportsDataViewManagement())
        mpViewMgr = &app.dataViewMgr();
    if (mode == RegisterLater) {
        scheduleRegistration();
        return;
    }
    try {
        internalRegister();
    } catch (...) {
        unlinkFailedConstruction(nullptr);
        throw;
    }
}

cDMDataModel::cDMDataModel(kcs::cModuleMgr& mgr, const kstd::cAsciiString& name,
                           const kcs::cAbstractComponent& component)
    : mRegistrationMode(RegisterAtRoot), mName(name) {
    mName.optimizeMemory();
    cDVAbstractAppServices& app = cDVAbstractAppServices::of(mgr);
    if (app.supportsDataViewManagement())
        mpViewMgr = &app.dataViewMgr();
    try {
        setComponent(component);
        internalRegister();
    } catch (...) {
        unlinkFailedConstruction(nullptr);
        throw;
    }
}

cDMDataModel::cDMDataModel(const kstd::cAsciiString& name, cDMDataModel& parent,
                           cDMDataModel* codOwner)
    : mpViewMgr(parent.mpViewMgr), mRegistrationMode(RegisterWithoutRoot), mName(name),
      mpComponent(parent.mpComponent) {
    mName.optimizeMemory();
    if (codOwner) {
        mCodFlag = 1;
        mpCodOwner = codOwner;
    } else {
        parent.sigComponentSet().connect(krmi::slotCall(*this, &cDMDataModel::sltComponentSet), 1);
    }
    try {
        parent.addModel(*this);
        internalRegister();
    } catch (...) {
        unlinkFailedConstruction(&parent);
        throw;
    }
}

void cDMDataModel::unlinkFailedConstruction(cDMDataModel* parent) noexcept {
    // No destructor runs for this object: whoever heard of it hears of its end, and no list
    // keeps it (a parent that owns it on demand does not listen).
    announceEnd();
    if (parent)
        parent->mModels.removeAll(this);
    if (mRegistrationMode == RegisterAtRoot && mpViewMgr)
        mpViewMgr->root().mModels.removeAll(this);
}

void cDMDataModel::announceEnd() noexcept {
    // The model ends regardless: errors of listeners stop here.
    try {
        if (mpViewMgr) {
            mpViewMgr->sigSomethingRemoved();
            mpViewMgr->sigModelRemoved(*this);
        }
    } catch (const kstd::cAbstractException&) {
    } catch (const std::exception&) {
    }
    try {
        if (mpSigDestroyed)
            (*mpSigDestroyed)(*this);
    } catch (const kstd::cAbstractException&) {
    } catch (const std::exception&) {
    }
}

cDMDataModel::~cDMDataModel() {
    announceEnd();
    clear();
}

// --- signals -------------------------------------------------------------------------------

namespace {

/// The signal behind p, made with invocation behaviour 1 on the first call.
template <class S> S& lazySignal(std::unique_ptr<S>& p) {
    if (!p) {
        p = std::make_unique<S>();
        p->setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    }
    return *p;
}

} // namespace

cDMDataModel::tSigDestroyed& cDMDataModel::sigDestroyed() { return lazySignal(mpSigDestroyed); }

cDMDataModel::tSigElementRegistered& cDMDataModel::sigElementRegistered() {
    return lazySignal(mpSigElementRegistered);
}

cDMDataModel::tSigElementRemoved& cDMDataModel::sigElementRemoved() {
    return lazySignal(mpSigElementRemoved);
}

cDMDataModel::tSigSubModelRegistered& cDMDataModel::sigSubModelRegistered() {
    return lazySignal(mpSigSubModelRegistered);
}

cDMDataModel::tSigSubModelRemoved& cDMDataModel::sigSubModelRemoved() {
    return lazySignal(mpSigSubModelRemoved);
}

cDMDataModel::tSigComponentSet& cDMDataModel::sigComponentSet() {
    return lazySignal(mpSigComponentSet);
}

// --- view manager, component and registration ----------------------------------------------

cDVAbstractDataViewMgr& cDMDataModel::viewMgr() const {
    if (!mpViewMgr)
        cMVAExceptions::throwNoViewMgr(mName);
    return *mpViewMgr;
}

void cDMDataModel::setViewMgr(cDVAbstractDataViewMgr& mgr, bool delayedRegistration) {
    mpViewMgr = &mgr;
    if (delayedRegistration)
        scheduleRegistration();
}

void cDMDataModel::setComponent(const kcs::cAbstractComponent& component) {
    mpComponent = &component;
    if (mpSigComponentSet)
        (*mpSigComponentSet)(component);
}

kcs::cComponentAddr cDMDataModel::modelProviderLocation() const {
    if (mpCodOwner)
        return mpCodOwner->modelProviderLocation();
    if (mpComponent)
        return mpComponent->address();
    return kcs::cComponentAddr(1, 1);
}

void cDMDataModel::scheduleRegistration() {
    // The queue keeps the work until it ran; a model that dies first takes its slot call
    // off the work's signal.
    (void)kpi::schedule(krmi::slotCall(*this, &cDMDataModel::sltDelayedRegistration), 0,
                        "delayed registration of data model");
}

piVoid cDMDataModel::sltDelayedRegistration() {
    if (mRegistrationMode == RegisterLater)
        mRegistrationMode = RegisterWithoutRoot;
    internalRegister();
    return {};
}

void cDMDataModel::internalRegister() {
    if (mRegistrationMode == RegisterAtRoot && mpViewMgr)
        mpViewMgr->root().addModel(*this);
    if (mpSigSubModelRegistered) {
        for (cDMDataModel* model : mModels)
            (*mpSigSubModelRegistered)(*model);
    }
    if (mpSigElementRegistered) {
        for (cAbstractNodeUI* node : mNodes)
            (*mpSigElementRegistered)(*this, *node);
    }
    if (mpViewMgr) {
        mpViewMgr->sigSomethingNew();
        mpViewMgr->sigModelNew(*this);
    }
}

piVoid cDMDataModel::sltComponentSet(const kcs::cAbstractComponent& component) {
    setComponent(component);
    return {};
}

// --- elements ------------------------------------------------------------------------------

void cDMDataModel::addNode(cAbstractNodeUI& node) {
    node.sigInvalid().connect(krmi::slotCall(*this, &cDMDataModel::sltNodeRemoved), 1);
    mNodes.insert(mNodes.end(), &node);
    if (mRegistrationMode != RegisterAtRoot && mRegistrationMode != RegisterWithoutRoot)
        return;
    if (mpSigElementRegistered)
        (*mpSigElementRegistered)(*this, node);
    if (mRegistrationMode == RegisterWithoutRoot && mpViewMgr)
        mpViewMgr->sigSomethingNew();
}

void cDMDataModel::addModel(cDMDataModel& model) { addModel(mModels.end(), model); }

void cDMDataModel::addModel(tModelList::iterator pos, cDMDataModel& model) {
    if (!(model.isCOD() && model.mpCodOwner == this)) {
        model.sigDestroyed().connect(krmi::slotCall(*this, &cDMDataModel::sltSubModelRemoved), 1);
    }
    mModels.insert(pos, &model);
    if (mRegistrationMode != RegisterAtRoot && mRegistrationMode != RegisterWithoutRoot)
        return;
    try {
        if (mpSigSubModelRegistered)
            (*mpSigSubModelRegistered)(model);
        if (mpViewMgr) {
            mpViewMgr->sigSomethingNew();
            mpViewMgr->sigModelNew(model);
        }
    } catch (...) {
        if (model.isCOD())
            mModels.removeAll(&model);
        throw;
    }
}

cDMDataModel& cDMDataModel::addModel(kstd::tAutoPtr<cDMDataModel> model) {
    return addModel(mModels.end(), model);
}

cDMDataModel& cDMDataModel::addModel(tModelList::iterator pos, kstd::tAutoPtr<cDMDataModel> model) {
    KSTD_ASSERT(model.get() != nullptr, "mva2/kov_mva/model/cdmdatamodel");
    if (model->mpCodOwner) {
        // A store owns that model already: the auto pointer must not delete it.
        const cDMDataModel& owned = *model.release();
        cMVAExceptions::throwModelCreatedOnDemand(owned.mName, owned.mpCodOwner->mName);
    }
    cDMDataModel& taken = cod().addModel(model);
    taken.mCodFlag = 1;
    taken.mpCodOwner = this;
    taken.mpViewMgr = mpViewMgr;
    addModel(pos, taken);
    return taken;
}

piVoid cDMDataModel::sltSubModelRemoved(const cDMDataModel& model) {
    if (mClearing)
        return {};
    // A sub-model must always be able to end: listeners' errors stop here.
    try {
        mModels.removeAll(&model);
        if (mRegistrationMode == RegisterWithoutRoot && mpViewMgr) {
            mpViewMgr->sigSomethingRemoved();
            mpViewMgr->sigModelRemoved(*this);
        }
        if (mpSigSubModelRemoved)
            (*mpSigSubModelRemoved)(model);
    } catch (const kstd::cAbstractException&) {
    } catch (const std::exception&) {
    }
    return {};
}

piVoid cDMDataModel::sltNodeRemoved(const cAbstractNodeUI& node) {
    // A node must always be able to end: listeners' errors stop here.
    try {
        if (contains(mNodes, &node)) {
            removeAll(mNodes, &node);
            try {
                if (mpSigElementRemoved)
                    (*mpSigElementRemoved)(*this, node);
            } catch (const kstd::cAbstractException&) {
            } catch (const std::exception&) {
            }
        }
        if (mRegistrationMode == RegisterWithoutRoot && mpViewMgr)
            mpViewMgr->sigSomethingRemoved();
    } catch (const kstd::cAbstractException&) {
    } catch (const std::exception&) {
    }
    return {};
}

void cDMDataModel::clear() {
    for (cDMDataModel* model : mModels) {
        if (model->mpSigDestroyed)
            model->mpSigDestroyed->disconnect(*this);
    }
    mClearing = true;
    mModels.clear();
    mNodes.clear();
    // The dying on-demand elements report back while the flag is still set.
    mpCod.reset();
    mClearing = false;
}

// --- on demand -----------------------------------------------------------------------------

cDMDataModel::cCod& cDMDataModel::cod() {
    if (!mpCod)
        mpCod = std::make_unique<cCod>();
    return *mpCod;
}

cDMDataModel& cDMDataModel::codModel(const kstd::cAsciiString& path, CodPolicy policy) {
    cDMDataModel* current = this;
    unsigned int pos = 0;
    unsigned int start = 0;
    unsigned int length = 0;
    bool more = nextSegment(path, pos, start, length);
    while (more) {
        kstd::cAsciiString segment(path, start);
        segment.erase(length, segment.length() - length);
        more = nextSegment(path, pos, start, length);
        if (policy != CodCreateLast || more) {
            if (cDMDataModel* found = current->tryFindModel(segment, kcs::cComponentAddr(0, 0))) {
                current = found;
                continue;
            }
        }
        // The store first: once the model is listed, only its hand-over may fail.
        cCod& store = current->cod();
        kstd::tAutoPtr<cDMDataModel> created(new cDMDataModel(segment, *current, this));
        cDMDataModel* const model = created.get();
        try {
            store.addModel(created);
        } catch (...) {
            current->mModels.removeAll(model);
            throw;
        }
        current = model;
    }
    return *current;
}

void cDMDataModel::codClear(bool recursive) {
    if (!mpCod)
        return;
    for (const cDMDataModel* model : mpCod->models())
        mModels.removeAll(model);
    for (const cAbstractNodeUI* node : mpCod->nodes())
        removeAll(mNodes, node);
    mpCod->clear(recursive);
}

void cDMDataModel::codRemove(cDMDataModel& model, bool recursive) {
    if (!mpCod)
        return;
    if (mpSigSubModelRemoved)
        (*mpSigSubModelRemoved)(model);
    mpCod->remove(model, recursive);
    mModels.removeAll(&model);
}

void cDMDataModel::codRemove(cAbstractNodeUI& node) {
    if (!mpCod)
        return;
    mpCod->remove(node);
    removeAll(mNodes, static_cast<const cAbstractNodeUI*>(&node));
}

// --- serialization -------------------------------------------------------------------------

void cDMDataModel::serialize(ksa::cAbstractSerializer& s, unsigned int flags) const {
    if (!s.noLabelsPreferred())
        s.newLabel(mName);
    if (flags & 4) {
        ksa::cContext context(s.newContext(mName.c_str()));
        for (const cDMDataModel* model : mModels)
            model->serialize(s, flags);
        for (const cAbstractNodeUI* node : mNodes)
            node->serialize(s, flags);
        context.release();
        return;
    }
    for (const cDMDataModel* model : mModels)
        model->serialize(s, 1);
    forEachNode(mNodes, [&s, flags](const cAbstractNodeUI& node) { node.serialize(s, flags); });
}

void cDMDataModel::deserializeExisting(ksa::cAbstractDeserializer& d, unsigned int flags) {
    const bool labels = !d.noLabelsPreferred();
    const bool mayMiss = labels && (flags & 8);
    // serialize with flag 4 gives each sub-model a context of its own and passes the flags
    // on: read it the same way, or the sub-models' elements are out of reach.
    const bool contexts = (flags & 4) != 0;
    for (cDMDataModel* model : mModels) {
        if (mayMiss) {
            if (!d.tryFindLabel(model->mName))
                continue;
        } else if (labels) {
            d.findLabel(model->mName);
        }
        if (contexts) {
            ksa::cContext context(d.getContext(model->mName.c_str()));
            model->deserializeExisting(d, flags);
            context.release();
        } else {
            model->deserializeExisting(d, 1);
        }
    }
    forEachNode(mNodes, [&d, flags, mayMiss, labels](cAbstractNodeUI& node) {
        if (mayMiss) {
            if (!d.tryFindLabel(node.name()))
                return;
        } else if (labels) {
            d.findLabel(node.name());
        }
        node.deserializeFoundLabel(d, flags);
        if (flags & 16)
            node.submit();
    });
}

// --- paths ---------------------------------------------------------------------------------

cDMDataModel* cDMDataModel::tryFindModelLastSegment(const kstd::cAsciiString& path,
                                                    kstd::cAsciiString& rest,
                                                    const kcs::cComponentAddr& provider,
                                                    cDMDataModel**) {
    cDMDataModel* current = this;
    const char* const text = path.c_str();
    unsigned int pos = 0;
    unsigned int start = 0;
    unsigned int length = 0;
    while (nextSegment(path, pos, start, length)) {
        cDMDataModel* next = nullptr;
        for (cDMDataModel* model : current->mModels) {
            if (nameIs(model->mName, text + start, length) && passesFilter(*model, provider)) {
                next = model;
                break;
            }
        }
        if (!next) {
            rest = kstd::cAsciiString(path, start);
            return current;
        }
        current = next;
    }
    rest.clear();
    return current;
}

cDMDataModel* cDMDataModel::tryFindModel(const kstd::cAsciiString& path,
                                         const kcs::cComponentAddr& provider) {
    kstd::cAsciiString rest;
    cDMDataModel* const model = tryFindModelLastSegment(path, rest, provider);
    return rest.empty() ? model : nullptr;
}

cDMDataModel& cDMDataModel::findModel(const kstd::cAsciiString& path,
                                      const kcs::cComponentAddr& provider) {
    cDMDataModel* const model = tryFindModel(path, provider);
    if (!model)
        cMVAExceptions::throwNoModel(path);
    return *model;
}

cAbstractNodeUI* cDMDataModel::tryFindNodeNoPath(const tNameView& name) const {
    for (cAbstractNodeUI* node : mNodes) {
        const kstd::cAsciiString& nodeName = node->name();
        if (nodeName.length() == name.size() &&
            (name.empty() || name.isEqual(nodeName.c_str(), nodeName.length())))
            return node;
    }
    return nullptr;
}

cAbstractNodeUI* cDMDataModel::tryFindNode(const kstd::cAsciiString& path,
                                           const kcs::cComponentAddr& provider,
                                           cDMDataModel** owner) {
    if (owner)
        *owner = nullptr;
    kstd::cAsciiString modelPath;
    kstd::cAsciiString nodeName;
    splitNodePath(path, modelPath, nodeName);
    cDMDataModel* const model = tryFindModel(modelPath, provider);
    if (!model)
        return nullptr;
    if (owner)
        *owner = model;
    return model->tryFindNodeNoPath(tNameView(nodeName, 0));
}

cAbstractNodeUI* cDMDataModel::tryFindNode(const kstd::cAsciiString& path, kstd::cAsciiString& rest,
                                           const kcs::cComponentAddr& provider,
                                           cDMDataModel** owner) {
    if (owner)
        *owner = nullptr;
    kstd::cAsciiString modelPath;
    kstd::cAsciiString nodeName;
    splitNodePath(path, modelPath, nodeName);
    cDMDataModel* const model = tryFindModelLastSegment(modelPath, rest, provider);
    if (!rest.empty())
        return nullptr;
    rest = nodeName;
    if (owner)
        *owner = model;
    return model->tryFindNodeNoPath(tNameView(nodeName, 0));
}

cAbstractNodeUI& cDMDataModel::findNode(const kstd::cAsciiString& path,
                                        const kcs::cComponentAddr& provider, cDMDataModel** owner) {
    cAbstractNodeUI* const node = tryFindNode(path, provider, owner);
    if (!node)
        cMVAExceptions::throwNoModel(path);
    return *node;
}

kstd::cAsciiString cDMDataModel::uniqueName(const kstd::cAsciiString& base) const {
    // One walk marks which of the numbers 0 .. n could follow base in a taken name (n names
    // leave one of the first n + 1 free), so the cost is linear however many are taken.
    std::size_t count = 0;
    for (auto it = mModels.begin(); it != mModels.end(); ++it)
        ++count;
    for (auto it = mNodes.begin(); it != mNodes.end(); ++it)
        ++count;
    std::vector<bool> numberTaken(count + 1, false);
    bool baseTaken = false;
    const std::size_t baseLength = base.length();
    const auto note = [&](const kstd::cAsciiString& name) {
        const std::size_t length = name.length();
        if (length < baseLength || std::memcmp(name.c_str(), base.c_str(), baseLength) != 0)
            return;
        if (length == baseLength) {
            baseTaken = true;
            return;
        }
        const char* const digits = name.c_str() + baseLength;
        const std::size_t n = length - baseLength;
        if (digits[0] == '0' && n > 1)
            return; // no candidate has a leading zero
        std::size_t value = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (digits[i] < '0' || digits[i] > '9')
                return;
            value = value * 10 + static_cast<std::size_t>(digits[i] - '0');
            if (value > count)
                return;
        }
        numberTaken[value] = true;
    };
    for (const cDMDataModel* model : mModels)
        note(model->mName);
    for (const cAbstractNodeUI* node : mNodes)
        note(node->name());
    if (!baseTaken)
        return base.empty() ? kstd::cAsciiString("unique") : base;
    std::size_t counter = 0;
    while (numberTaken[counter])
        ++counter;
    kstd::cAsciiString candidate(base);
    candidate.addNum(static_cast<std::int64_t>(counter));
    return candidate;
}

} // namespace kmva
