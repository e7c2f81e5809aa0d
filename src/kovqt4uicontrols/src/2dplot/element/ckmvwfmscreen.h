// cKMVWFMScreen: the plot screen bound to a data model: a model path names the sub-model in
// which it builds its plot model, and the stored context menu and scale dialog run on it.
#pragma once

#include "kov_core/io/csearchpaths.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kovqt4uicontrols/src/2dplot/core/cwfmscreen.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <memory>

class cWFMModel;

namespace kmva {
class cDMDataModel;
class cDVAbstractDataViewMgr;
} // namespace kmva
namespace ksa {
class cAbstractDeserializer;
}

/// Owns its plot model (none until a model path resolves), a copy of the form's argument
/// list and search paths; borrows the manager. The plot model goes when its model ends, so
/// that it never outlives the nodes' home. Main thread only.
class cKMVWFMScreen : public cWFMScreen, public krmi::cConnectable {
public:
    cKMVWFMScreen(QWidget* parent, const kmva::cDVDataViewArgList& args,
                  kmva::cDVAbstractDataViewMgr& mgr, const kio::cSearchPaths& paths);
    cKMVWFMScreen(const cKMVWFMScreen&) = delete;
    cKMVWFMScreen& operator=(const cKMVWFMScreen&) = delete;
    /// Deletes the plot model first.
    ~cKMVWFMScreen() override;

    /// Stores path; when it is "argument.sub.path" and the argument names a model, replaces
    /// the plot model by a new one in the sub-model (made on demand), also for the same path.
    /// Otherwise the current plot model stays. Errors of the model's listeners pass on.
    void setModelPath(const kstd::cAsciiString& path);
    [[nodiscard]] const kstd::cAsciiString& modelPath() const noexcept { return mModelPath; }
    /// The current plot model, or null.
    [[nodiscard]] cWFMModel* plotModel() const noexcept { return mpModel.get(); }

    /// Runs the scale dialog on the plot model ("launchScale" was written).
    piVoid sltLaunchScale();

protected:
    /// Runs the context menu on the plot model; nothing without one.
    void contextMenuRequested() override;

private:
    /// The stored form of reader, modal, untranslated, with "plot" = the plot model.
    void runForm(ksa::cAbstractDeserializer& reader);
    /// The plot model's model ends: the plot model goes first.
    piVoid sltPlotDestroyed(const kmva::cDMDataModel& model);

    kmva::cDVDataViewArgList mArgs;
    kmva::cDVAbstractDataViewMgr& mMgr;
    std::unique_ptr<cWFMModel> mpModel;
    kstd::cAsciiString mModelPath;
    kio::cSearchPaths mSearchPaths;
};
