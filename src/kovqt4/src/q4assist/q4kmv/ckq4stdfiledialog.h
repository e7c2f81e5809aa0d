// cKQ4StdFileDialog: the standard file dialog (open or save), which exchanges its caption,
// file name, filter list and chosen filter with the caller through nodes of the data model
// bound as form argument "data".
#pragma once

#include "kov_core/io/csearchpaths.h"
#include "kov_core/ucs/clilocale.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <QLocale>

class QFileDialog;

/// Owns a locale of its own (no name) linked to the caller's, through which it translates
/// all its texts, a copy of the caller's arguments and a copy of the search paths (unused).
/// The caller's locale must outlive it. Main thread only.
///
/// Nodes of the model "data" (made when missing, or when one of that name has another type):
/// "sCaption" (string) the window title, empty for the default; "sFileName" (string) the
/// preselected file, and the chosen file on success; "sFileFilter" (string) the filter
/// entries separated by ";", an empty one is set to "*"; "iFilterIndex" (int64) the position
/// of the entry selected at the start, and of the chosen entry on success; "sDirectory"
/// (string) the folder the dialog starts in when not empty (a "sFileName" with a folder of
/// its own starts there).
class cKQ4StdFileDialog : public kmva::cDVFormBase {
public:
    /// What the dialog asks for.
    enum Mode : int { Open = 0, Save = 1 };

    /// paths may be null: no search paths then.
    cKQ4StdFileDialog(int mode, kucs::cLILocale& locale, kmva::cDVDataViewArgList& args,
                      const kio::cSearchPaths* paths);
    cKQ4StdFileDialog(const cKQ4StdFileDialog&) = delete;
    cKQ4StdFileDialog& operator=(const cKQ4StdFileDialog&) = delete;
    ~cKQ4StdFileDialog() override;

    /// Runs a Qt file dialog modally (started, when not null, is emitted once its loop is
    /// ready; the application's works run meanwhile): 1 when a file was chosen ("sFileName"
    /// and "iFilterIndex" set), else 0 and no node changed (but an empty filter set to "*").
    /// Fails with the argument list's errors when "data" is missing or unbound, the filter
    /// node's when it refuses "*", and "Unable to change model "iFilterIndex"!" when the
    /// index node refuses the index.
    unsigned int execute(krmi::localSignal0<piVoid>* started) override;

private:
    int mMode;
    kucs::cLILocale mLocale;
    kmva::cDVDataViewArgList mArgs;
    kio::cSearchPaths mSearchPaths;
};

/// The language of locale (named by its locale file: "de" for gui/lang/de.lng) for Qt's own
/// file dialogs: while it lives, Qt's default locale is that language, so the dialogs made
/// meanwhile write the types of their files (the MIME database's names) in it, and apply()
/// lets a dialog write the sizes and dates of its files in it too. For English, or a locale
/// without a file, nothing changes. Main thread only; not copyable.
class cFileDialogLanguage {
public:
    explicit cFileDialogLanguage(const kucs::cLILocale& locale);
    cFileDialogLanguage(const cFileDialogLanguage&) = delete;
    cFileDialogLanguage& operator=(const cFileDialogLanguage&) = delete;
    /// Qt's default locale as it was before.
    ~cFileDialogLanguage();

    void apply(QFileDialog& dialog) const;

private:
    QLocale mLanguage;
    QLocale mBefore;
    bool mTranslated = false;
};

/// Gives Qt's own file dialog a size at which its columns show whole, also in German: at
/// least 880 x 540, the name column taking the room the others leave.
void fitFileDialog(QFileDialog& dialog);
