// kmva::cDVAbstractDataViewMgr: construction of the root model and the manager's signals,
// the "parameter.path" lookups through argument lists, and the toolkit operations that
// only a user-interface integration implements.
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/std/tconstarrayref.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"
#include "mva2/kov_mva/view/cdvcursor.h"

namespace kmva {

namespace {

/// The first two tokens of a reference text and the text after them. Every "." is a token
/// of its own; every run of other characters is one token. Missing tokens are empty.
struct cTokens {
    kstd::cAsciiString first;
    kstd::cAsciiString second;
    kstd::cAsciiString remainder;
};

cTokens tokenize(const kstd::cAsciiString& text) {
    using tView = kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>;
    const char* const chars = text.c_str();
    const unsigned int length = text.length();
    unsigned int pos = 0;
    auto next = [&]() -> kstd::cAsciiString {
        if (pos >= length)
            return {};
        const unsigned int start = pos;
        if (chars[pos] == '.')
            ++pos;
        else
            while (pos < length && chars[pos] != '.')
                ++pos;
        return kstd::cAsciiString(tView(text, start, pos - start));
    };
    cTokens tokens;
    tokens.first = next();
    tokens.second = next();
    if (pos < length)
        tokens.remainder = kstd::cAsciiString(text, pos);
    return tokens;
}

/// A text without parameter: the second token is no "." and the first one is empty.
bool namesNoParameter(const cTokens& tokens) {
    return tokens.second != "." && tokens.first.empty();
}

const kcs::cComponentAddr cAnyProvider(0, 0);

} // namespace

cDVAbstractDataViewMgr::cDVAbstractDataViewMgr(kcs::cModuleMgr& mgr)
    : mMgr(mgr), mRoot(mgr, "/", cDMDataModel::RegisterNever) {
    sigSomethingNew.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigSomethingRemoved.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigModelNew.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigModelRemoved.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mRoot.setViewMgr(*this, false);
}

cDVAbstractDataViewMgr::cDVAbstractDataViewMgr(kcs::cModuleMgr& mgr, const kcs::cComponentAddr&)
    : cDVAbstractDataViewMgr(mgr) {}

cDVAbstractDataViewMgr::~cDVAbstractDataViewMgr() { removeAllModelViews(); }

void cDVAbstractDataViewMgr::removeAllModelViews() { mRoot.clear(); }

// --- toolkit operations --------------------------------------------------------------------

unsigned int cDVAbstractDataViewMgr::executeForm(ksa::cAbstractDeserializer&, kucs::cLILocale&,
                                                 cDVDataViewArgList&, cDVFormBase**,
                                                 const kio::cSearchPaths*, tSigShown*) {
    cMVAExceptions::throwNotImplemented(
        "$KTR$cDVAbstractDataViewMgr::executeForm (3) - not implemented!");
}

unsigned int cDVAbstractDataViewMgr::executeForm(const kucs::cString&, kucs::cLILocale&,
                                                 cDMDataModel&, cDVFormBase**,
                                                 const kio::cSearchPaths*, tSigShown*) {
    cMVAExceptions::throwNotImplemented(
        "$KTR$cDVAbstractDataViewMgr::executeForm (2) - not implemented!");
}

unsigned int cDVAbstractDataViewMgr::executeForm(const kucs::cString&, kucs::cLILocale&,
                                                 cDVDataViewArgList&, cDVFormBase**,
                                                 const kio::cSearchPaths*, tSigShown*) {
    cMVAExceptions::throwNotImplemented(
        "$KTR$cDVAbstractDataViewMgr::executeForm (1) - not implemented!");
}

bool cDVAbstractDataViewMgr::formExists(const kucs::cString&) {
    cMVAExceptions::throwNotImplemented(
        "$KTR$cDVAbstractDataViewMgr::formExists - not implemented!");
}

kstd::tSharedObject<cDVFormBase>
cDVAbstractDataViewMgr::deployUI(kcs::cAbstractComponent*, const kucs::cString&,
                                 const kstd::cAsciiString&, kucs::cLILocale&, cDVDataViewArgList&,
                                 const kio::cSearchPaths*, bool) {
    cMVAExceptions::throwNotImplemented(
        "$KTR$cDVAbstractDataViewMgr::deployUI (2) - not implemented!");
}

kstd::tSharedObject<cDVFormBase>
cDVAbstractDataViewMgr::deployUI(kcs::cAbstractComponent*, ksa::cAbstractDeserializer&,
                                 const kstd::cAsciiString&, kucs::cLILocale&, cDVDataViewArgList&,
                                 const kio::cSearchPaths*, bool) {
    cMVAExceptions::throwNotImplemented(
        "$KTR$cDVAbstractDataViewMgr::deployUI (1) - not implemented!");
}

kstd::tSharedObject<cDVFormBase>
cDVAbstractDataViewMgr::deployStdDialog(unsigned int, const kstd::cAsciiString&, kucs::cLILocale&,
                                        cDVDataViewArgList&, const kio::cSearchPaths*) {
    cMVAExceptions::throwNotImplemented(
        "$KTR$cDVAbstractDataViewMgr::deployStdDialog - not implemented!");
}

unsigned int cDVAbstractDataViewMgr::executeStdDialog(unsigned int, kucs::cLILocale&,
                                                      cDVDataViewArgList&, cDVFormBase**,
                                                      const kio::cSearchPaths*, tSigShown*) {
    cMVAExceptions::throwNotImplemented(
        "$KTR$cDVAbstractDataViewMgr::executeStdDialog - not implemented!");
}

void cDVAbstractDataViewMgr::formFileToBinary(const kucs::cString&, kstd::tArray<char>&,
                                              const kio::cSearchPaths*) {
    cMVAExceptions::throwNotImplemented(
        "$KTR$cDVAbstractDataViewMgr::formFileToBinary - not implemented!");
}

void cDVAbstractDataViewMgr::setCursorShape(const cDVCursor&) {}

// --- lookups -------------------------------------------------------------------------------

void cDVAbstractDataViewMgr::splitPath(const kstd::cAsciiString& text, kstd::cAsciiString& head,
                                       kstd::cAsciiString& rest) {
    head.clear();
    rest.clear();
    cTokens tokens = tokenize(text);
    if (tokens.first == ".")
        tokens.first.clear();
    if (namesNoParameter(tokens)) {
        rest.swap(tokens.second);
        return;
    }
    head.swap(tokens.first);
    rest.swap(tokens.remainder);
}

cDMDataModel* cDVAbstractDataViewMgr::modelOf(const cDVDataViewArgList::cArgument& argument) {
    if (cDMDataModel* const model = argument.hasDM())
        return model;
    return mRoot.tryFindModel(argument.modelName(), argument.location());
}

cDMDataModel* cDVAbstractDataViewMgr::tryResolveParameter(const kstd::cAsciiString& text,
                                                          const cDVDataViewArgList& args) {
    kstd::cAsciiString head;
    kstd::cAsciiString rest;
    splitPath(text, head, rest);
    const cDVDataViewArgList::cArgument* const argument = args.tryFindParameter(head);
    if (!argument || !argument->isSet())
        return nullptr;
    cDMDataModel* const model = modelOf(*argument);
    if (!model)
        return nullptr;
    return model->tryFindModel(rest, cAnyProvider);
}

cAbstractNodeUI* cDVAbstractDataViewMgr::tryFindNode(const cDMDataModelDescriptor& desc,
                                                     const cDVDataViewArgList& args,
                                                     cDMDataModel** owner) {
    if (owner)
        *owner = nullptr;
    const cDVDataViewArgList::cArgument* const argument =
        args.tryFindParameter(desc.parameterName());
    if (!argument)
        return nullptr;
    cDMDataModel* const model = modelOf(*argument);
    if (owner)
        *owner = model;
    if (!model)
        return nullptr;
    return model->tryFindNode(desc.elementName(), argument->location(), owner);
}

cAbstractNodeUI& cDVAbstractDataViewMgr::findNode(const cDMDataModelDescriptor& desc,
                                                  const cDVDataViewArgList& args) {
    cAbstractNodeUI* const node = tryFindNode(desc, args);
    if (!node)
        cMVAExceptions::throwNoSuchNode(desc);
    return *node;
}

cAbstractNodeUI* cDVAbstractDataViewMgr::tryFindNode(const kstd::cAsciiString& text,
                                                     const cDVDataViewArgList& args,
                                                     kstd::cAsciiString& rest) {
    rest = text;
    const cTokens tokens = tokenize(text);
    if (namesNoParameter(tokens))
        return mRoot.tryFindNode(text, rest, cAnyProvider);
    const cDVDataViewArgList::cArgument* const argument = args.tryFindParameter(tokens.first);
    if (!argument || !argument->isSet())
        return nullptr;
    cDMDataModel* model = argument->hasDM();
    if (model) {
        rest = tokens.remainder;
    } else {
        model = mRoot.tryFindModelLastSegment(argument->modelName(), rest, cAnyProvider);
        // A model name that resolves only in part names no model: the search must not go
        // on in an ancestor. rest keeps the part that named nothing.
        if (!rest.empty())
            return nullptr;
    }
    return model->tryFindNode(tokens.remainder, rest, cAnyProvider);
}

cAbstractNodeUI& cDVAbstractDataViewMgr::findNode(const kstd::cAsciiString& text,
                                                  const cDVDataViewArgList& args) {
    kstd::cAsciiString rest;
    cAbstractNodeUI* const node = tryFindNode(text, args, rest);
    if (!node)
        cMVAExceptions::throwNoSuchNode(text, rest);
    return *node;
}

cAbstractNodeUI* cDVAbstractDataViewMgr::tryFindNode(const cDVDataViewArgList::cArgument& argument,
                                                     const kstd::cAsciiString& path) {
    cDMDataModel* const model = modelOf(argument);
    if (!model)
        return nullptr;
    return model->tryFindNode(path, argument.location());
}

kstd::cAsciiString cDVAbstractDataViewMgr::nodeType(const cDMDataModelDescriptor& desc,
                                                    const cDVDataViewArgList& args) {
    const cAbstractNodeUI* const node = tryFindNode(desc, args);
    if (!node)
        cMVAExceptions::throwDataViewParameterNotFound(desc.toString());
    return node->typeName();
}

cDMDataModel* cDVAbstractDataViewMgr::tryFindModelLastSegment(const kstd::cAsciiString& text,
                                                              const cDVDataViewArgList& args,
                                                              kstd::cAsciiString& rest,
                                                              const kcs::cComponentAddr& provider,
                                                              kstd::cAsciiString* parameterName) {
    rest = text;
    const cTokens tokens = tokenize(text);
    if (namesNoParameter(tokens))
        return mRoot.tryFindModelLastSegment(text, rest, provider);
    if (parameterName)
        *parameterName = tokens.first;
    const cDVDataViewArgList::cArgument* const argument = args.tryFindParameter(tokens.first);
    if (!argument || !argument->isSet())
        return nullptr;
    cDMDataModel* model = argument->hasDM();
    if (!model) {
        model = mRoot.tryFindModelLastSegment(argument->modelName(), rest, argument->location());
        // As in tryFindNode: a model name that resolves only in part names no model.
        if (!rest.empty())
            return nullptr;
    }
    return model->tryFindModelLastSegment(tokens.remainder, rest, provider);
}

cDMDataModel* cDVAbstractDataViewMgr::tryFindModel(const kstd::cAsciiString& text,
                                                   const cDVDataViewArgList& args,
                                                   const kcs::cComponentAddr& provider,
                                                   kstd::cAsciiString* parameterName) {
    kstd::cAsciiString rest;
    cDMDataModel* const model = tryFindModelLastSegment(text, args, rest, provider, parameterName);
    return rest.empty() ? model : nullptr;
}

} // namespace kmva
