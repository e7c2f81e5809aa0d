// The model-bound plot screen: the plot model at its model path and the stored forms.
#include "kovqt4uicontrols/src/2dplot/element/ckmvwfmscreen.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4uicontrols/src/2dplot/element/cui2dplotdeserializers.h"
#include "kovqt4uicontrols/src/2dplot/model/cwfmmodel.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

cKMVWFMScreen::cKMVWFMScreen(QWidget* parent, const kmva::cDVDataViewArgList& args,
                             kmva::cDVAbstractDataViewMgr& mgr, const kio::cSearchPaths& paths)
    : cWFMScreen(parent), mArgs(args), mMgr(mgr), mSearchPaths(paths) {}

cKMVWFMScreen::~cKMVWFMScreen() { mpModel.reset(); }

void cKMVWFMScreen::setModelPath(const kstd::cAsciiString& path) {
    mModelPath = path;
    kstd::cAsciiString argument;
    kstd::cAsciiString rest;
    kmva::cDVAbstractDataViewMgr::splitPath(path, argument, rest);
    if (rest.empty())
        return;
    kmva::cDMDataModel* const base = mMgr.tryResolveParameter(argument, mArgs);
    if (!base)
        return;
    kmva::cDMDataModel& plot = base->codModel(rest, kmva::cDMDataModel::CodReuse);
    // The old plot model leaves its nodes' home before the new one registers its own.
    if (mpModel)
        mpModel->plotModel().sigDestroyed().disconnect(*this);
    mpModel.reset();
    mpModel = std::make_unique<cWFMModel>(mMgr, mArgs, plot, *this);
    mpModel->launchScaleNode().sigChanged().connect(
        krmi::slotCall(*this, &cKMVWFMScreen::sltLaunchScale), 1);
    plot.sigDestroyed().connect(krmi::slotCall(*this, &cKMVWFMScreen::sltPlotDestroyed), 1);
}

piVoid cKMVWFMScreen::sltPlotDestroyed(const kmva::cDMDataModel& model) {
    if (mpModel && &mpModel->plotModel() == &model)
        mpModel.reset();
    return {};
}

piVoid cKMVWFMScreen::sltLaunchScale() {
    if (mpModel) {
        cUi2dPlotScaleDeserializer reader;
        runForm(reader);
    }
    return {};
}

void cKMVWFMScreen::contextMenuRequested() {
    try {
        // The menu's entries write nodes of the plot model: without one there is no menu.
        if (!mpModel)
            return;
        cUi2dPlotContextDeserializer reader;
        runForm(reader);
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cKMVWFMScreen::contextMenuRequested");
    }
}

void cKMVWFMScreen::runForm(ksa::cAbstractDeserializer& reader) {
    kucs::cLILocale untranslated;
    kmva::cDVDataViewArgList arguments;
    arguments.setParameter("plot", mpModel->plotModel());
    (void)mMgr.executeForm(reader, untranslated, arguments, nullptr, &mSearchPaths, nullptr);
}
