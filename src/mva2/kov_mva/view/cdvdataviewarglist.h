// kmva::cDVDataViewArgList: the named arguments of a form. Each argument binds a form
// parameter to a data model, directly or by model path and provider; lists may share their
// arguments with another list, or share them until their first change (copy on write).
#pragma once

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tptrlist.h"

#include <cstdint>
#include <memory>

namespace kmva {

class cDMDataModel;
class cDVDataViewArgList;

} // namespace kmva

// The change signal of argument lists, made once in the library.
namespace krmi {
extern template class tLocalSignalBase<piVoid, const kmva::cDVDataViewArgList&,
                                       const kstd::cAsciiString&>;
extern template class tLocalSignal<piVoid, const kmva::cDVDataViewArgList&,
                                   const kstd::cAsciiString&>;
} // namespace krmi

namespace kmva {

/// A list of named form arguments, in insertion order, with unique non-empty names. The
/// arguments live in a shared, owning list: a list made from another with Shared works on
/// the other's arguments for good; one made with CopyOnWrite works on them until its first
/// change and then on its own copy ("detaching"). Shared arguments live as long as any
/// list still refers to them. Every change is announced afterwards by sigParameterChanged
/// with the changed parameter's name (empty: any parameter). A sharing list listens to its
/// source and announces the source's changes again; a copy-on-write list copies them into
/// its own arguments. A parameter the source removes leaves a follower's own arguments
/// too; after the source was assigned (announced with an empty name) a follower takes its
/// new arguments, shared or, once detached, copied. Main work queue only.
class cDVDataViewArgList : public krmi::cConnectable {
public:
    /// How a list made from another one uses the other's arguments.
    enum SharedFlag : std::uint32_t {
        /// Works on the other list's arguments; changes through either are seen by both.
        Shared = 0,
        /// Shares the other's arguments until its first change, then works on a copy.
        CopyOnWrite = 1
    };

    /// One argument: a parameter name bound by model name and provider location, bound
    /// directly to a model, or unbound. Value class; the direct model is watched, not owned:
    /// when that model is destroyed the argument forgets it silently (it stays set).
    class cArgument {
    public:
        /// Unset, default (invalid) location, empty model name, no direct model.
        explicit cArgument(const kstd::cAsciiString& parameterName);
        /// Bound by name: set (also for an empty model name), no direct model.
        cArgument(const kstd::cAsciiString& parameterName, const kcs::cComponentAddr& location,
                  const kstd::cAsciiString& modelName);
        /// Copies name, location, set and model name; a direct model gets its own watch.
        cArgument(const cArgument& other);
        /// Copy, then swap.
        cArgument& operator=(const cArgument& other);
        ~cArgument();
        /// Exchanges all five fields.
        void swap(cArgument& other) noexcept;

        /// Drops the direct model, stores location and model name; set when the model
        /// name is not empty.
        void reset(const kcs::cComponentAddr& location, const kstd::cAsciiString& modelName);
        /// Binds model directly (watched); location (0, 0), empty model name, set.
        void reset(cDMDataModel& model);
        /// Drops the direct model and clears set; location and model name stay.
        void reset();

        [[nodiscard]] const kstd::cAsciiString& parameterName() const noexcept {
            return mParameterName;
        }
        /// The provider of the named model; (0, 0) matches any provider.
        [[nodiscard]] const kcs::cComponentAddr& location() const noexcept { return mLocation; }
        /// Dotted path of the model below the root "/", when bound by name.
        [[nodiscard]] const kstd::cAsciiString& modelName() const noexcept { return mModelName; }
        [[nodiscard]] bool isSet() const noexcept { return mSet; }
        /// The directly bound model, or null (also once that model was destroyed).
        [[nodiscard]] cDMDataModel* hasDM() const noexcept;
        /// The directly bound model; without one kstd::cRuntimeException "Model not set for
        /// parameter <name>!".
        [[nodiscard]] cDMDataModel& dm() const;

    private:
        class cDMWatch;

        kstd::cAsciiString mParameterName;
        kcs::cComponentAddr mLocation;
        bool mSet = false;
        kstd::cAsciiString mModelName;
        std::unique_ptr<cDMWatch> mpWatch;
    };

    using tArguments = kstd::tPtrList<cArgument>;
    using tSigParameterChanged =
        krmi::localSignal2<piVoid, const cDVDataViewArgList&, const kstd::cAsciiString&>;

    /// Emitted after every change with this list and the changed parameter's name (empty:
    /// any parameter may have changed). Invocation behaviour 1. Slots run inside the
    /// changing call; an exception of a slot passes out of that call (removeParameter
    /// excepted), the change itself stays made.
    tSigParameterChanged sigParameterChanged;

    /// Its own empty list.
    cDVDataViewArgList();
    /// Its own list of copies of other's arguments, in order; not connected to other.
    cDVDataViewArgList(const cDVDataViewArgList& other);
    /// Works on other's arguments as flag says and listens to other's sigParameterChanged.
    cDVDataViewArgList(cDVDataViewArgList& other, SharedFlag flag);
    /// Shared arguments live on while another list shares them.
    ~cDVDataViewArgList() override;
    /// Takes over a copy of other's arguments (the old ones go), then emits
    /// sigParameterChanged with an empty name. Strong guarantee for the copy.
    cDVDataViewArgList& operator=(const cDVDataViewArgList& other);
    /// Exchanges the arguments and the sharing state; no signal, connections stay.
    void swap(cDVDataViewArgList& other) noexcept;

    /// The arguments in order. Invalidated by any change that detaches a copy-on-write
    /// list (also by the non-const lookups) and, per element, by removal.
    [[nodiscard]] const tArguments& arguments() const noexcept;

    /// Appends an unset argument named name, emits, returns it. An empty name raises
    /// "ModelView parameter must not be empty!", an existing one "ModelView parameter
    /// "<name>" is not unique!" (kstd::cRuntimeException); the arguments stay unchanged.
    cArgument& addParameter(const kstd::cAsciiString& name);
    /// Appends a copy of argument as above (same errors), emits, returns the copy.
    const cArgument& addParameter(const cArgument& argument);
    /// Rebinds the existing argument name by location and model name, then emits. A
    /// missing name raises "ModelView parameter "<name>" not found!".
    void changeParameter(const kstd::cAsciiString& name, const kcs::cComponentAddr& location,
                         const kstd::cAsciiString& modelName);
    /// Binds name by location and model name, adding it first when missing (that emits
    /// too), then emits; returns the argument.
    const cArgument& setParameter(const kstd::cAsciiString& name,
                                  const kcs::cComponentAddr& location,
                                  const kstd::cAsciiString& modelName);
    /// Binds name directly to model, adding it first when missing; emits as above.
    const cArgument& setParameter(const kstd::cAsciiString& name, cDMDataModel& model);
    /// Unbinds name and emits; nothing (no signal) when there is no such argument.
    void unsetParameter(const kstd::cAsciiString& name);
    /// Removes every argument named name, then emits (also when there was none). Never
    /// throws once the arguments are removed: a failing slot is reported to the debug
    /// output.
    void removeParameter(const kstd::cAsciiString& name);

    /// The first argument named name exactly, or null.
    [[nodiscard]] const cArgument* tryFindParameter(const kstd::cAsciiString& name) const;
    /// The same, writable; a copy-on-write list detaches first.
    [[nodiscard]] cArgument* tryFindParameter(const kstd::cAsciiString& name);
    /// The first argument named name; else "ModelView parameter "<name>" not found!".
    [[nodiscard]] const cArgument& findParameter(const kstd::cAsciiString& name) const;
    /// The same, writable; a copy-on-write list detaches first.
    [[nodiscard]] cArgument& findParameter(const kstd::cAsciiString& name);

private:
    class cImpl;

    /// A copy-on-write list that does not own its arguments yet takes a copy of them.
    void detach();
    /// Emits sigParameterChanged with this list and name.
    void announce(const kstd::cAsciiString& name);
    /// Passes a change of the list it follows on (or announces its own).
    piVoid sltPassChanges(const cDVDataViewArgList& source, const kstd::cAsciiString& name);

    std::unique_ptr<cImpl> mpImpl;
};

} // namespace kmva
