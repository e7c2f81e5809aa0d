// The help component: its model, the start of the help viewer and the script how-to form.
#include "mod_help/ccomponent.h"

#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mod_help/cguideexceptions.h"
#include "mod_help/chowtoform.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace kguide {

namespace {

constexpr const char* cComponentUnit = __FILE_NAME__;

/// path, or below the program's folder when it is relative.
QString installed(const QString& path) {
    return QDir(qstr(kpi::cPlatform::programDirectory())).absoluteFilePath(path);
}

} // namespace

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : cKQ4AbstractComponent(mgr, frame), mModel(mgr, "Ctrl", kmva::cDMDataModel::RegisterAtRoot),
      mShowHelp("ShowHelp"), mShowCurrentDocumentHelp("ShowCurrentDocumentHelp"),
      mShowHelpByPath("ShowHelpByPath"), mShowHowTo("showHowToViaScript") {
    moduleInfo().setName("lcGuide");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Component to show application help.");
    mModel.setComponent(*this);
    mModel.addNode(mShowHelp);
    mModel.addNode(mShowCurrentDocumentHelp);
    mModel.addNode(mShowHelpByPath);
    mModel.addNode(mShowHowTo);
    mShowHelp.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltShowHelp), 1);
    mShowCurrentDocumentHelp.sigChanged().connect(
        krmi::slotCall(*this, &cComponent::sltShowCurrentDocumentHelp), 1);
    mShowHelpByPath.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltShowHelpByPath), 1);
    mShowHowTo.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltShowHowTo), 1);
}

cComponent::~cComponent() {
    // The viewers go with the application; a viewer that does not end is killed.
    for (const std::unique_ptr<QProcess>& viewer : mViewers)
        viewer->terminate();
    for (const std::unique_ptr<QProcess>& viewer : mViewers)
        if (!viewer->waitForFinished(3000))
            viewer->kill();
}

bool cComponent::explicitLocal() const { return true; }

void cComponent::loadSettings(ksa::cAbstractDeserializer& d) {
    if (d.tryFindLabel("HelpViewer"))
        d.load(mViewerSetting);
    if (d.tryFindLabel("HelpFile"))
        d.load(mHelpFileSetting);
}

kucs::cString cComponent::helpFile() const {
    const QString file =
        mHelpFileSetting.empty() ? QString::fromLatin1(cDefaultHelpFile) : qstr(mHelpFileSetting);
    // The help in the language of the moment: its locale names the page for file.
    const kucs::cString* const translated =
        app().liLocale().lookup(kstd::cAsciiString(file.toUtf8().constData()));
    return qstr(installed(translated != nullptr ? qstr(*translated) : file));
}

kucs::cString cComponent::viewer() const {
    const QString program =
        mViewerSetting.empty() ? QString::fromLatin1(cDefaultViewer) : qstr(mViewerSetting);
    if (program.contains(QLatin1Char('/')))
        return qstr(installed(program));
    const QFileInfo beside(installed(program));
    if (beside.isFile() && beside.isExecutable())
        return qstr(beside.absoluteFilePath());
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        cGuideExceptions::throwViewerNotFound(qstr(program));
    return qstr(found);
}

void cComponent::startHelpViewer() {
    kpi::debugLine(cComponentUnit, __LINE__, "Show Help!");
    const kucs::cString program = viewer();
    const kucs::cString file = helpFile();
    std::erase_if(mViewers, [](const std::unique_ptr<QProcess>& viewer) {
        return viewer->state() == QProcess::NotRunning;
    });
    auto viewer = std::make_unique<QProcess>();
    viewer->setProcessChannelMode(QProcess::ForwardedChannels);
    const pid_t host = ::getpid();
    // Also a host that is killed takes its viewer along.
    viewer->setChildProcessModifier([host] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != host)
            ::_exit(1);
    });
    // An argument list, never a shell: the path is passed as it stands.
    viewer->start(qstr(program), {qstr(file)});
    const bool started = viewer->waitForStarted(10000);
    kstd::cAsciiString line = program.ascii('?');
    line += " ";
    line += file.ascii('?');
    kpi::debugLine(cComponentUnit, __LINE__, "HHHHHHHHHH: ", line);
    if (!started)
        cGuideExceptions::throwViewerNotStarted(program, file);
    mViewers.push_back(std::move(viewer));
}

std::size_t cComponent::runningViewers() const {
    return static_cast<std::size_t>(
        std::count_if(mViewers.begin(), mViewers.end(), [](const std::unique_ptr<QProcess>& v) {
            return v->state() != QProcess::NotRunning;
        }));
}

piVoid cComponent::sltShowHelp() {
    startHelpViewer();
    return {};
}

piVoid cComponent::sltShowCurrentDocumentHelp() {
    kpi::debugLine(cComponentUnit, __LINE__, "Show current document help!");
    return {};
}

piVoid cComponent::sltShowHelpByPath() {
    kpi::debugLine(cComponentUnit, __LINE__, "Show Help by Path: ", mShowHelpByPath.value());
    return {};
}

piVoid cComponent::sltShowHowTo() {
    cHowToForm form(cHowToForm::currentDocument(moduleMgr().app()),
                    &moduleMgr().app().liLocale());
    (void)form.exec();
    return {};
}

} // namespace kguide
