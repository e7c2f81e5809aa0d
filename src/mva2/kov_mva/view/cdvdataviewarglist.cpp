// kmva::cDVDataViewArgList: form arguments, their model watch, sharing and copy on write,
// and passing the changes of a followed list on.
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tsharedobject.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

#include <exception>

namespace krmi {
template class tLocalSignalBase<piVoid, const kmva::cDVDataViewArgList&, const kstd::cAsciiString&>;
template class tLocalSignal<piVoid, const kmva::cDVDataViewArgList&, const kstd::cAsciiString&>;
} // namespace krmi

namespace kmva {

// ---------------------------------------------------------------------------------------
// cArgument

/// Holds a model until it is destroyed: the model's sigDestroyed clears the pointer.
class cDVDataViewArgList::cArgument::cDMWatch : public krmi::cConnectable {
public:
    explicit cDMWatch(cDMDataModel& model) : mpModel(&model) {
        model.sigDestroyed().connect(krmi::slotCall(*this, &cDMWatch::sltModelDestroyed), 1);
    }

    [[nodiscard]] cDMDataModel* model() const noexcept { return mpModel; }

private:
    piVoid sltModelDestroyed(const cDMDataModel&) {
        mpModel = nullptr;
        return {};
    }

    cDMDataModel* mpModel;
};

cDVDataViewArgList::cArgument::cArgument(const kstd::cAsciiString& parameterName)
    : mParameterName(parameterName) {}

cDVDataViewArgList::cArgument::cArgument(const kstd::cAsciiString& parameterName,
                                         const kcs::cComponentAddr& location,
                                         const kstd::cAsciiString& modelName)
    : mParameterName(parameterName), mLocation(location), mSet(true), mModelName(modelName) {}

cDVDataViewArgList::cArgument::cArgument(const cArgument& other)
    : mParameterName(other.mParameterName), mLocation(other.mLocation), mSet(other.mSet),
      mModelName(other.mModelName) {
    if (cDMDataModel* model = other.hasDM())
        mpWatch = std::make_unique<cDMWatch>(*model);
}

cDVDataViewArgList::cArgument& cDVDataViewArgList::cArgument::operator=(const cArgument& other) {
    if (&other != this) {
        cArgument copy(other);
        swap(copy);
    }
    return *this;
}

cDVDataViewArgList::cArgument::~cArgument() = default;

void cDVDataViewArgList::cArgument::swap(cArgument& other) noexcept {
    mParameterName.swap(other.mParameterName);
    mLocation.swap(other.mLocation);
    std::swap(mSet, other.mSet);
    mModelName.swap(other.mModelName);
    mpWatch.swap(other.mpWatch);
}

void cDVDataViewArgList::cArgument::reset(const kcs::cComponentAddr& location,
                                          const kstd::cAsciiString& modelName) {
    // Copy first: the arguments may be this argument's own fields.
    kcs::cComponentAddr newLocation(location);
    kstd::cAsciiString newName(modelName);
    mpWatch.reset();
    mLocation.swap(newLocation);
    mModelName.swap(newName);
    mSet = !mModelName.empty();
}

void cDVDataViewArgList::cArgument::reset(cDMDataModel& model) {
    auto watch = std::make_unique<cDMWatch>(model);
    mpWatch.swap(watch);
    mLocation = kcs::cComponentAddr(0, 0);
    mModelName = kstd::cAsciiString();
    mSet = true;
}

void cDVDataViewArgList::cArgument::reset() {
    mpWatch.reset();
    mSet = false;
}

cDMDataModel* cDVDataViewArgList::cArgument::hasDM() const noexcept {
    return mpWatch ? mpWatch->model() : nullptr;
}

cDMDataModel& cDVDataViewArgList::cArgument::dm() const {
    cDMDataModel* const model = hasDM();
    if (!model)
        cMVAExceptions::throwArgumentModelNotSet(mParameterName);
    return *model;
}

// ---------------------------------------------------------------------------------------
// cDVDataViewArgList

/// The arguments (shared, owning) and the sharing state.
class cDVDataViewArgList::cImpl {
public:
    /// A new, empty, owning argument list.
    cImpl() : arguments(newList()) {}
    /// Its own copies of other's arguments.
    explicit cImpl(const tArguments& other) : arguments(copyOf(other)) {}
    /// Shares other's arguments.
    cImpl(const cImpl& other, bool copyOnWriteFlag)
        : arguments(other.arguments), copyOnWrite(copyOnWriteFlag), owns(false) {}

    /// An empty list that deletes its arguments.
    static tArguments* newList() {
        auto* list = new tArguments;
        list->setGuardMode(tArguments::DeleteObject);
        return list;
    }
    /// A list of copies of other's arguments, in order.
    static kstd::tSharedObject<tArguments> copyOf(const tArguments& other) {
        kstd::tSharedObject<tArguments> copy(newList());
        for (const cArgument* argument : other)
            copy->guardedInsert(copy->end(), kstd::tAutoPtr<cArgument>(new cArgument(*argument)));
        return copy;
    }

    kstd::tSharedObject<tArguments> arguments;
    bool copyOnWrite = false;
    bool owns = true;
};

cDVDataViewArgList::cDVDataViewArgList() : mpImpl(std::make_unique<cImpl>()) {
    sigParameterChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cDVDataViewArgList::cDVDataViewArgList(const cDVDataViewArgList& other)
    : krmi::cConnectable(), mpImpl(std::make_unique<cImpl>(*other.mpImpl->arguments)) {
    sigParameterChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cDVDataViewArgList::cDVDataViewArgList(cDVDataViewArgList& other, SharedFlag flag)
    : mpImpl(std::make_unique<cImpl>(*other.mpImpl, flag == CopyOnWrite)) {
    sigParameterChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    other.sigParameterChanged.connect(krmi::slotCall(*this, &cDVDataViewArgList::sltPassChanges),
                                      1);
}

cDVDataViewArgList::~cDVDataViewArgList() = default;

cDVDataViewArgList& cDVDataViewArgList::operator=(const cDVDataViewArgList& other) {
    cDVDataViewArgList copy(other);
    swap(copy);
    announce(kstd::cAsciiString());
    return *this;
}

void cDVDataViewArgList::swap(cDVDataViewArgList& other) noexcept { mpImpl.swap(other.mpImpl); }

const cDVDataViewArgList::tArguments& cDVDataViewArgList::arguments() const noexcept {
    return *mpImpl->arguments.get();
}

void cDVDataViewArgList::detach() {
    if (!mpImpl->copyOnWrite || mpImpl->owns)
        return;
    kstd::tSharedObject<tArguments> copy = cImpl::copyOf(*mpImpl->arguments);
    mpImpl->arguments.swap(copy);
    mpImpl->owns = true;
}

void cDVDataViewArgList::announce(const kstd::cAsciiString& name) {
    sigParameterChanged(*this, name);
}

cDVDataViewArgList::cArgument& cDVDataViewArgList::addParameter(const kstd::cAsciiString& name) {
    return const_cast<cArgument&>(addParameter(cArgument(name)));
}

const cDVDataViewArgList::cArgument& cDVDataViewArgList::addParameter(const cArgument& argument) {
    detach();
    const kstd::cAsciiString name(argument.parameterName());
    if (name.empty())
        cMVAExceptions::throwDataViewParameterEmptyException();
    if (tryFindParameter(name))
        cMVAExceptions::throwDataViewParameterUniqueException(name);
    tArguments& list = *mpImpl->arguments;
    cArgument* const added =
        list.guardedInsert(list.end(), kstd::tAutoPtr<cArgument>(new cArgument(argument)));
    announce(name);
    return *added;
}

void cDVDataViewArgList::changeParameter(const kstd::cAsciiString& name,
                                         const kcs::cComponentAddr& location,
                                         const kstd::cAsciiString& modelName) {
    const kstd::cAsciiString changed(name);
    findParameter(changed).reset(location, modelName);
    announce(changed);
}

const cDVDataViewArgList::cArgument&
cDVDataViewArgList::setParameter(const kstd::cAsciiString& name,
                                 const kcs::cComponentAddr& location,
                                 const kstd::cAsciiString& modelName) {
    const kstd::cAsciiString changed(name);
    if (!tryFindParameter(changed))
        (void)addParameter(changed);
    // Looked up again: the add's listeners may have changed the list.
    cArgument& argument = findParameter(changed);
    argument.reset(location, modelName);
    announce(changed);
    return argument;
}

const cDVDataViewArgList::cArgument&
cDVDataViewArgList::setParameter(const kstd::cAsciiString& name, cDMDataModel& model) {
    const kstd::cAsciiString changed(name);
    if (!tryFindParameter(changed))
        (void)addParameter(changed);
    cArgument& argument = findParameter(changed);
    argument.reset(model);
    announce(changed);
    return argument;
}

void cDVDataViewArgList::unsetParameter(const kstd::cAsciiString& name) {
    const kstd::cAsciiString changed(name);
    cArgument* const argument = tryFindParameter(changed);
    if (!argument)
        return;
    argument->reset();
    announce(changed);
}

void cDVDataViewArgList::removeParameter(const kstd::cAsciiString& name) {
    // A copy: name may be the parameter name of an argument deleted below.
    const kstd::cAsciiString removed(name);
    detach();
    tArguments& list = *mpImpl->arguments;
    for (auto it = list.begin(); it != list.end();) {
        auto next = it;
        ++next;
        if ((*it)->parameterName() == removed)
            list.erase(it);
        it = next;
    }
    // The removal is done; a failing listener must not make it look failed.
    try {
        announce(removed);
    } catch (const kstd::cAbstractException& error) {
        kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
            << "cDVDataViewArgList::removeParameter(" << removed << "): a listener failed\n"
            << kpi::cAbstractOut::clearDebugMessage();
        error.dump();
    } catch (const std::exception& error) {
        kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
            << "cDVDataViewArgList::removeParameter(" << removed
            << "): a listener failed: " << error.what() << "\n"
            << kpi::cAbstractOut::clearDebugMessage();
    }
}

const cDVDataViewArgList::cArgument*
cDVDataViewArgList::tryFindParameter(const kstd::cAsciiString& name) const {
    for (const cArgument* argument : *mpImpl->arguments) {
        if (argument->parameterName() == name)
            return argument;
    }
    return nullptr;
}

cDVDataViewArgList::cArgument*
cDVDataViewArgList::tryFindParameter(const kstd::cAsciiString& name) {
    detach();
    return const_cast<cArgument*>(std::as_const(*this).tryFindParameter(name));
}

const cDVDataViewArgList::cArgument&
cDVDataViewArgList::findParameter(const kstd::cAsciiString& name) const {
    const cArgument* const argument = tryFindParameter(name);
    if (!argument)
        cMVAExceptions::throwDataViewParameterNotFound(name);
    return *argument;
}

cDVDataViewArgList::cArgument& cDVDataViewArgList::findParameter(const kstd::cAsciiString& name) {
    detach();
    return const_cast<cArgument&>(std::as_const(*this).findParameter(name));
}

piVoid cDVDataViewArgList::sltPassChanges(const cDVDataViewArgList& source,
                                          const kstd::cAsciiString& name) {
    if (&source == this) {
        announce(name);
        return {};
    }
    const kstd::cAsciiString changed(name);
    if (changed.empty()) {
        // Any parameter may have changed (the source was assigned and works on new
        // arguments): follow them as a whole.
        if (!mpImpl->owns)
            mpImpl->arguments = source.mpImpl->arguments;
        else {
            kstd::tSharedObject<tArguments> copy = cImpl::copyOf(*source.mpImpl->arguments);
            mpImpl->arguments.swap(copy);
        }
        announce(changed);
        return {};
    }
    const cArgument* const from = source.tryFindParameter(changed);
    cArgument* const mine = tryFindParameter(changed);
    if (!from) {
        // The source removed the parameter: drop the own entry as well.
        if (mine)
            removeParameter(changed);
        else
            announce(changed);
        return {};
    }
    if (mine) {
        if (mine != from)
            *mine = *from;
        announce(changed);
    } else {
        (void)addParameter(*from);
    }
    return {};
}

} // namespace kmva
