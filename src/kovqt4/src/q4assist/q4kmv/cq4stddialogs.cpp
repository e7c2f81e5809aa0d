// The standard dialogs by id.
#include "kovqt4/src/q4assist/q4kmv/cq4stddialogs.h"

#include "kov_core/std/tautoptr.h"
#include "kovqt4/src/q4assist/ckq4exceptions.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4stdfiledialog.h"

kstd::tAutoPtr<kmva::cDVFormBase> cQ4StdDialogs::createStdDialog(unsigned int id,
                                                                 kucs::cLILocale& locale,
                                                                 kmva::cDVDataViewArgList& args,
                                                                 const kio::cSearchPaths* paths) {
    if (id != 10 && id != 11)
        cKQ4Exceptions::throwStdDialogNotImplemented(id);
    return kstd::tAutoPtr<kmva::cDVFormBase>(new cKQ4StdFileDialog(
        id == 10 ? cKQ4StdFileDialog::Open : cKQ4StdFileDialog::Save, locale, args, paths));
}
