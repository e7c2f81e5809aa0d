// The project import command and the builder of import jobs.
#include "cimportdialog.h"

#include "cprjimportapplysettings.h"
#include "cprjimportbuffer.h"
#include "cprjimportcreatedocument.h"
#include "cprjimportexceptions.h"
#include "cprjimportkslobject.h"
#include "cprjimportreader.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/cpath.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "mod_lcdocumentmgr/docmgr/ccomponent.h"
#include "mod_lcdocumentmgr/docmgr/cdocument.h"
#include "mod_lcdocumentmgr/project/cprjimporttask.h"
#include "mod_lcdocumentmgr/project/cprjmultistep.h"

namespace kdoc {

cImportDialog::cImportDialog(cComponent* component, kmva::cDMDataModel& parent,
                             const kucs::cString& file)
    : mpComponent(component), mImportModel(parent.uniqueName("Import"), parent, nullptr),
      mOptionsModel("Options", mImportModel, nullptr), mCtrlModel("Ctrl", mImportModel, nullptr),
      mDescription("Description"), mImportFileName("ImportFileName") {
    mOptionsModel.addNode(mDescription);
    mCtrlModel.addNode(mImportFileName);
    mImportFileName = file;
    kucs::cString description;
    readProjectDescription(file, description);
    mDescription = description;
    mDescription.basicProperties().setWritable(false);
}

cImportDialog::~cImportDialog() = default;

void cImportDialog::execute(kmva::cDVAbstractDataViewMgr&, kucs::cLILocale&) { startImport(); }

void cImportDialog::startImport() {
    const kucs::cString file = mImportFileName.value();
    kstd::tAutoPtr<cPrjImportTask> task = createImportJob(*mpComponent, file);
    task->job().sigError.connect(krmi::slotCall(*mpComponent, &cComponent::sltImportFailed), 1);
    static_cast<void>(mpComponent->addImportTask(file, task));
}

void cImportDialog::readProjectDescription(const kucs::cString& file, kucs::cString& description) {
    cPrjImportTask task(file);
    try {
        description = cPrjImportReader::readDescription(task.inputDeserializer());
    } catch (const kstd::cAbstractException& e) {
        cPrjImportReader::explainReadFailure(file, e);
    }
}

kstd::tAutoPtr<cPrjImportTask> cImportDialog::createImportJob(cComponent& component,
                                                              const kucs::cString& file) {
    kstd::tAutoPtr<cPrjImportTask> task(new cPrjImportTask(file));
    ksa::cAbstractDeserializer& d = task->inputDeserializer();
    // The whole file's records are walked before anything starts: a damaged file is refused
    // here, with its name.
    cPrjDocumentInfo info;
    std::vector<cPrjImportRecord> records;
    try {
        info = cPrjImportReader::readDocumentInfo(d);
        records = cPrjImportReader::scanRecords(d);
    } catch (const kstd::cAbstractException& e) {
        cPrjImportReader::explainReadFailure(file, e);
    }
    cPrjImportReader::checkNotArchived(d);
    const kucs::cString script =
        cPrjImportReader::resolveScript(info.script, component.dbRootPath());
    const kucs::cString folder = kio::cFileInfo(script).path();

    kstd::tAutoPtr<cPrjImportCreateDocument> create(
        new cPrjImportCreateDocument(component, script, folder, file, info.exportFlags));
    create->sigDocumentCreated.connect(krmi::slotCall(*task, &cPrjImportTask::sltNewDocument), 1);
    cPrjMultiStep& job = task->job();
    job.addStep(kstd::tAutoPtr<cAbstractIEStep>(create.release()));
    for (const cPrjImportRecord& record : records) {
        if (record.kind == cPrjImportRecord::Kind::Buffer)
            job.addStep(kstd::tAutoPtr<cAbstractIEStep>(new cPrjImportBuffer(record.name)));
        else
            job.addStep(kstd::tAutoPtr<cAbstractIEStep>(new cPrjImportKSLObject(record.name)));
    }
    job.addStep(kstd::tAutoPtr<cAbstractIEStep>(new cPrjImportApplySettings(component)));
    if (info.lockDocument)
        job.addStep(kstd::tAutoPtr<cAbstractIEStep>(new cPrjImportLockDocument(component)));
    return task;
}

} // namespace kdoc
