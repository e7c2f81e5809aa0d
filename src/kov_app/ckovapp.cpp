// The application without a GUI: its parts, its loop and the start from a configuration
// file.
#include "kov_app/ckovapp.h"

#include "kov_app/cbasicviewmgr.h"
#include "kov_app/ckovappconfig.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"

cKovApp::cKovApp() : cKovApp(0, nullptr) {}

cKovApp::cKovApp(int argc, const char** argv)
    : cAbstractKovApp(argc, argv),
      mViewMgr(new cBasicViewMgr(componentMgr(), kcs::cComponentAddr(1, 1))),
      mAppDataModel(componentMgr(), "App", kmva::cDMDataModel::RegisterAtRoot) {}

cKovApp::~cKovApp() {
    // Components go while the models and the view manager they may use still stand.
    componentMgr().removeAllComponentsNow();
}

bool cKovApp::supportsDataViewManagement() const { return true; }

kmva::cDVAbstractDataViewMgr& cKovApp::dataViewMgr() { return *mViewMgr; }

kmva::cDMDataModel& cKovApp::appDataModel() { return mAppDataModel; }

kmva::cDVDataViewArgList& cKovApp::globalKMVArgList() { return mGlobalArgList; }

const kmva::cDVDataViewArgList& cKovApp::globalKMVArgList() const { return mGlobalArgList; }

kucs::cLILocale& cKovApp::liLocale() { return kpi::system().locale; }

bool cKovApp::quitLater(bool) {
    mQuit = true;
    return true;
}

bool cKovApp::poll() {
    if (mQuit)
        return false;
    if (mLoader && !mLoader->poll())
        mLoader.reset();
    return true;
}

void cKovApp::loadFromFile(const kucs::cString& fileName) {
    cKovAppConfig config;
    {
        kstd::tAutoPtr<ksa::cAbstractDeserializer> reader =
            kpi::system().coreExtensionMgr.createDeserializer("XML-Config", fileName);
        config.load(*reader);
    }
    mLoader.reset();
    mLoader.reset(new cKovAppLoader(*this, config));
}
