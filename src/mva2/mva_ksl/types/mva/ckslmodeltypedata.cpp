// The state of a Model value: path resolution, persistent and managed creation of the
// missing sub-models, and the release of what the value manages.
#include "mva2/mva_ksl/types/mva/ckslmodeltypedata.h"

#include "kov_core/kcs/ccomponentaddr.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/mva_ksl/types/mva/ckslmodelexceptions.h"

#include <cassert>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '.'; }

/// The words of rest: runs of characters other than dot and white space.
void splitWords(const kstd::cAsciiString& rest, std::vector<kstd::cAsciiString>& words) {
    const char* const p = rest.c_str();
    const unsigned int n = rest.length();
    unsigned int i = 0;
    while (i < n) {
        while (i < n && isBlank(p[i]))
            ++i;
        const unsigned int start = i;
        while (i < n && !isBlank(p[i]))
            ++i;
        if (i > start) {
            kstd::cAsciiString word;
            word.append(p + start, i - start);
            words.push_back(word);
        }
    }
}

} // namespace

cKSLModelTypeData::cKSLModelTypeData(kmva::cDVAbstractDataViewMgr& viewMgr,
                                     kmva::cDMDataModel& parent, const kucs::cString& path)
    : mpViewMgr(&viewMgr), mParent(parent), mPath(path) {
    if (kmva::cDMDataModel* model =
            parent.tryFindModel(path.ascii('?'), kcs::cComponentAddr(0, 0)))
        mModel.set(*model);
}

cKSLModelTypeData::cKSLModelTypeData(kmva::cDVAbstractDataViewMgr& viewMgr,
                                     kmva::cDMDataModel& model)
    : mpViewMgr(&viewMgr), mModel(model), mPath(model.name(), '?') {}

cKSLModelTypeData& cKSLModelTypeData::operator=(const cKSLModelTypeData& other) {
    if (this == &other)
        return *this;
    // Copy first: other may be held alive only through what this value releases.
    std::vector<kstd::tSharedObject<kmva::cDMDataModel>> models = other.mManagedModels;
    std::vector<kstd::tSharedObject<kmva::cAbstractNodeUI>> nodes = other.mManagedNodes;
    kmva::cDMDataModelWatch parent(other.mParent);
    kmva::cDMDataModelWatch model(other.mModel);
    const kucs::cString path = other.mPath;
    clear();
    mManagedModels.swap(models);
    mManagedNodes.swap(nodes);
    mParent.swap(parent);
    mModel.swap(model);
    mPath = path;
    return *this;
}

cKSLModelTypeData::~cKSLModelTypeData() { clear(); }

void cKSLModelTypeData::setPath(const kstd::cAsciiString& path) {
    clear();
    mModel.clear();
    mPath = kucs::cString(path, '?');
}

void cKSLModelTypeData::clear() {
    while (!mManagedNodes.empty())
        mManagedNodes.pop_back();
    // Newest first: a managed model is never the parent of an older one.
    while (!mManagedModels.empty())
        mManagedModels.pop_back();
}

kmva::cDMDataModel& cKSLModelTypeData::resolve(std::vector<kstd::cAsciiString>& missing) {
    if (!mParent)
        cKSLModelExceptions::throwNoParent();
    kstd::cAsciiString rest;
    kmva::cDMDataModel* const found =
        (*mParent).tryFindModelLastSegment(mPath.ascii('?'), rest, kcs::cComponentAddr(0, 0));
    assert(found && "p != 0");
    splitWords(rest, missing);
    return *found;
}

void cKSLModelTypeData::createPersistentModel() {
    std::vector<kstd::cAsciiString> missing;
    kmva::cDMDataModel* current = &resolve(missing);
    for (const kstd::cAsciiString& word : missing) {
        current = &current->codModel(word, kmva::cDMDataModel::CodReuse);
        current->setViewMgr(*mpViewMgr, false);
    }
    mModel.set(*current);
}

void cKSLModelTypeData::createManagedModel() {
    std::vector<kstd::cAsciiString> missing;
    kmva::cDMDataModel* current = &resolve(missing);
    for (const kstd::cAsciiString& word : missing) {
        kstd::tSharedObject<kmva::cDMDataModel> model(new kmva::cDMDataModel(word));
        mManagedModels.push_back(model);
        model->setViewMgr(*mpViewMgr, false);
        current->addModel(*model);
        current = model.get();
    }
    mModel.set(*current);
}

kmva::cDMDataModel& cKSLModelTypeData::top() {
    if (!mModel)
        cKSLModelExceptions::throwModelMissing(mPath.ascii('?'));
    return *mModel;
}

const kmva::cDMDataModel& cKSLModelTypeData::top() const {
    if (!mModel)
        cKSLModelExceptions::throwModelMissing(mPath.ascii('?'));
    return *mModel;
}

void cKSLModelTypeData::addManagedNode(kstd::tSharedObject<kmva::cAbstractNodeUI> node) {
    mManagedNodes.push_back(node);
}
