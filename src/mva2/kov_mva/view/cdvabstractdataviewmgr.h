// kmva::cDVAbstractDataViewMgr: the data-view manager of an application. It owns the root
// model "/" below which the registered top-level models hang, carries the four signals on
// which views retry their lookups when models come and go, resolves "parameter.path"
// references through a form's argument list and declares the toolkit operations (forms,
// standard dialogs, cursor) that a user-interface integration implements.
#pragma once

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tsharedobject.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

namespace kcs {
class cAbstractComponent;
class cModuleMgr;
} // namespace kcs

namespace kio {
class cSearchPaths;
}

namespace ksa {
class cAbstractDeserializer;
}

namespace kucs {
class cLILocale;
class cString;
} // namespace kucs

namespace kmva {

class cAbstractNodeUI;
class cDMDataModelDescriptor;
class cDVCursor;
class cDVFormBase;

/// Owns the root model "/" (mode 3, so additions to it are silent); the models below it
/// belong to their components and must end before the manager. The module manager is
/// borrowed. The four signals have invocation behaviour 1; data models emit them.
///
/// The toolkit operations are virtual; in this class each one throws kstd::cBugException
/// "cDVAbstractDataViewMgr::<operation> - not implemented!" (setCursorShape does nothing).
/// A toolkit integration overrides them; one that overrides a single overload of
/// executeForm or deployUI brings the others in with a using-declaration.
///
/// Lookups resolve "parameter.path" texts and descriptors through an argument list: the
/// model of an argument is the model bound directly (cArgument::hasDM), else the model
/// the root finds for the argument's model name and location. Lookups whose names begin
/// with try never throw for a missing parameter, an unset parameter, a missing model or a
/// missing node; errors of the models' own lookups pass through. Main work queue only.
class cDVAbstractDataViewMgr : public krmi::cConnectable {
public:
    /// Emitted while a form is up, handed to the form's execute.
    using tSigShown = krmi::localSignal0<piVoid>;

    /// Something new can be found: a model registered, a sub-model or node added.
    krmi::localSignal0<piVoid> sigSomethingNew;
    /// A model ends, or a sub-model or node left a model.
    krmi::localSignal0<piVoid> sigSomethingRemoved;
    /// The model that was registered or added.
    krmi::localSignal1<piVoid, cDMDataModel&> sigModelNew;
    /// The model being destroyed, or the parent that a sub-model left.
    krmi::localSignal1<piVoid, const cDMDataModel&> sigModelRemoved;

    /// The root "/" knows this manager (without delayed registration); suppress GUI false.
    explicit cDVAbstractDataViewMgr(kcs::cModuleMgr& mgr);
    /// The same; the address is not kept.
    cDVAbstractDataViewMgr(kcs::cModuleMgr& mgr, const kcs::cComponentAddr& address);
    cDVAbstractDataViewMgr(const cDVAbstractDataViewMgr&) = delete;
    cDVAbstractDataViewMgr& operator=(const cDVAbstractDataViewMgr&) = delete;
    /// removeAllModelViews(), then the members.
    ~cDVAbstractDataViewMgr() override;

    [[nodiscard]] kcs::cModuleMgr& moduleMgr() const noexcept { return mMgr; }
    /// The root model "/".
    [[nodiscard]] cDMDataModel& root() noexcept { return mRoot; }
    [[nodiscard]] const cDMDataModel& root() const noexcept { return mRoot; }
    /// Read by the manager's users before they show anything; the manager ignores it.
    [[nodiscard]] bool isSuppressGUI() const noexcept { return mSuppressGUI; }
    void setSuppressGUI(bool suppress) noexcept { mSuppressGUI = suppress; }

    // Toolkit operations. running (may be null) receives the modally running form and
    // null after it ended; shown (may be null) is emitted by the form once it is up;
    // paths (may be null) are searched for form files.

    /// Runs the opened form modally; returns the code given to its requestClose.
    virtual unsigned int executeForm(ksa::cAbstractDeserializer& form, kucs::cLILocale& locale,
                                     cDVDataViewArgList& args, cDVFormBase** running,
                                     const kio::cSearchPaths* paths, tSigShown* shown);
    /// Runs the form file modally with model as its one argument; returns the result code.
    virtual unsigned int executeForm(const kucs::cString& file, kucs::cLILocale& locale,
                                     cDMDataModel& model, cDVFormBase** running,
                                     const kio::cSearchPaths* paths, tSigShown* shown);
    /// Runs the form file modally; returns the result code.
    virtual unsigned int executeForm(const kucs::cString& file, kucs::cLILocale& locale,
                                     cDVDataViewArgList& args, cDVFormBase** running,
                                     const kio::cSearchPaths* paths, tSigShown* shown);
    /// Whether the form file is found as executeForm and deployUI find it.
    [[nodiscard]] virtual bool formExists(const kucs::cString& file);
    /// Builds the form file and places it at place without running it modally (hidden when
    /// show is false). owner (may be null) is the component it is deployed for.
    virtual kstd::tSharedObject<cDVFormBase>
    deployUI(kcs::cAbstractComponent* owner, const kucs::cString& file,
             const kstd::cAsciiString& place, kucs::cLILocale& locale, cDVDataViewArgList& args,
             const kio::cSearchPaths* paths, bool show);
    /// The same for an opened form.
    virtual kstd::tSharedObject<cDVFormBase>
    deployUI(kcs::cAbstractComponent* owner, ksa::cAbstractDeserializer& form,
             const kstd::cAsciiString& place, kucs::cLILocale& locale, cDVDataViewArgList& args,
             const kio::cSearchPaths* paths, bool show);
    /// deployUI for the standard dialog of that number.
    virtual kstd::tSharedObject<cDVFormBase>
    deployStdDialog(unsigned int dialog, const kstd::cAsciiString& place, kucs::cLILocale& locale,
                    cDVDataViewArgList& args, const kio::cSearchPaths* paths);
    /// executeForm for the standard dialog of that number.
    virtual unsigned int executeStdDialog(unsigned int dialog, kucs::cLILocale& locale,
                                          cDVDataViewArgList& args, cDVFormBase** running,
                                          const kio::cSearchPaths* paths, tSigShown* shown);
    /// Writes the whole form file, labels included, in the binary serialized form into bytes.
    virtual void formFileToBinary(const kucs::cString& file, kstd::tArray<char>& bytes,
                                  const kio::cSearchPaths* paths);
    /// Shows cursor (Busy while long work runs, Normal after it). Does nothing here.
    virtual void setCursorShape(const cDVCursor& cursor);

    // Lookups. A "parameter.path" text is cut into tokens: each "." is one, each run of
    // other characters is one; the remainder is the text after the second token.

    /// head = the first token (a "." counts as empty); rest = the remainder after the
    /// second token, or the second token itself when the head is empty and the second
    /// token is no ".": "prm.a.b" -> prm / a.b, ".a.b" -> "" / a, "prm..x" -> prm / .x.
    static void splitPath(const kstd::cAsciiString& text, kstd::cAsciiString& head,
                          kstd::cAsciiString& rest);
    /// The model that text names: the set argument named by its head, then the sub-model
    /// path rest below the argument's model (any provider); null when any step fails.
    [[nodiscard]] cDMDataModel* tryResolveParameter(const kstd::cAsciiString& text,
                                                    const cDVDataViewArgList& args);
    /// The node desc names: the element name in the model of the argument named by the
    /// parameter name (set or not), with the argument's location as provider; null when
    /// any step fails. owner (may be null) is cleared, then receives the argument's model
    /// and then what that model's node lookup leaves there.
    [[nodiscard]] cAbstractNodeUI* tryFindNode(const cDMDataModelDescriptor& desc,
                                               const cDVDataViewArgList& args,
                                               cDMDataModel** owner = nullptr);
    /// tryFindNode(desc, args); no node: kstd::cRuntimeException "No node ("<element>") for
    /// parameter "<parameter>"!".
    [[nodiscard]] cAbstractNodeUI& findNode(const cDMDataModelDescriptor& desc,
                                            const cDVDataViewArgList& args);
    /// The node "parameter.path" names; the empty text is a node path in the root. The
    /// path is looked up with any provider, also the model name of an argument bound by
    /// name. rest receives the part the last model lookup left unresolved. Null when the
    /// parameter is missing or unset, its model name does not resolve whole, or there is
    /// no node.
    [[nodiscard]] cAbstractNodeUI* tryFindNode(const kstd::cAsciiString& text,
                                               const cDVDataViewArgList& args,
                                               kstd::cAsciiString& rest);
    /// tryFindNode(text, args, rest); no node: kstd::cRuntimeException "No such node
    /// "<text>"!" with the unresolved segment linked.
    [[nodiscard]] cAbstractNodeUI& findNode(const kstd::cAsciiString& text,
                                            const cDVDataViewArgList& args);
    /// The node path names in argument's model, with the argument's location as provider;
    /// null without a model or node.
    [[nodiscard]] cAbstractNodeUI* tryFindNode(const cDVDataViewArgList::cArgument& argument,
                                               const kstd::cAsciiString& path);
    /// The type name of the node desc names; without one kstd::cRuntimeException
    /// "ModelView parameter "<desc text>" not found!".
    [[nodiscard]] kstd::cAsciiString nodeType(const cDMDataModelDescriptor& desc,
                                              const cDVDataViewArgList& args);
    /// The deepest model that "parameter.path" reaches; rest receives the part of the path
    /// that named no model. parameterName (may be null) receives the first token. A text
    /// without parameter is resolved in the root with provider; the argument's own model
    /// name with the argument's location, the path below it with provider. Null when the
    /// parameter is missing or unset or its model name does not resolve whole (rest then
    /// holds the part of the model name that named nothing).
    [[nodiscard]] cDMDataModel*
    tryFindModelLastSegment(const kstd::cAsciiString& text, const cDVDataViewArgList& args,
                            kstd::cAsciiString& rest, const kcs::cComponentAddr& provider,
                            kstd::cAsciiString* parameterName = nullptr);
    /// tryFindModelLastSegment when it resolves the whole text, else null.
    [[nodiscard]] cDMDataModel* tryFindModel(const kstd::cAsciiString& text,
                                             const cDVDataViewArgList& args,
                                             const kcs::cComponentAddr& provider,
                                             kstd::cAsciiString* parameterName = nullptr);

    /// tryFindNode(desc, args).
    [[nodiscard]] cAbstractNodeUI* tryFindModelViewElementStub(const cDMDataModelDescriptor& desc,
                                                               const cDVDataViewArgList& args) {
        return tryFindNode(desc, args);
    }
    /// tryFindNode(argument, path).
    [[nodiscard]] cAbstractNodeUI*
    tryFindModelViewElementStub(const cDVDataViewArgList::cArgument& argument,
                                const kstd::cAsciiString& path) {
        return tryFindNode(argument, path);
    }
    /// nodeType(desc, args).
    [[nodiscard]] kstd::cAsciiString modelViewElementType(const cDMDataModelDescriptor& desc,
                                                          const cDVDataViewArgList& args) {
        return nodeType(desc, args);
    }

protected:
    /// Clears the root (cDMDataModel::clear): it forgets the top-level models silently.
    void removeAllModelViews();

private:
    /// The argument's model: the one bound directly, else the root's model for its model
    /// name and location; null when none.
    [[nodiscard]] cDMDataModel* modelOf(const cDVDataViewArgList::cArgument& argument);

    kcs::cModuleMgr& mMgr;
    cDMDataModel mRoot;
    bool mSuppressGUI = false;
};

} // namespace kmva
