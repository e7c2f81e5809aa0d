// The standard file dialog: the exchange through the model "data" and the modal Qt dialog.
#include "kovqt4/src/q4assist/q4kmv/ckq4stdfiledialog.h"

#include "kov_core/pi/cabstractprocessevents.h"
#include "kov_core/pi/clocaleventloop.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/accesskeys.h"
#include "kovqt4/src/q4assist/ckq4focusreturn.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QSize>
#include <QStringList>
#include <QTreeView>
#include <cstdint>
#include <string_view>

namespace {

using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
using tIndexNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

/// What the Qt dialog gave.
struct cChoice {
    bool chosen = false;
    kucs::cString file;
    std::int64_t filterIndex = 0;
};

/// The filter entries: split at ";", trimmed, translated; empty entries are left out. An
/// entry without a text of its own ("Intel Hex (*.hex *.ihex)") shows its title translated
/// ("Intel Hex") and its patterns as they stand.
QStringList filterList(const kucs::cLILocale& locale, const kstd::cAsciiString& filter) {
    QStringList list;
    const std::string_view text(filter.c_str(), filter.length());
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view entry = text.substr(start, end - start);
        while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t'))
            entry.remove_prefix(1);
        while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t'))
            entry.remove_suffix(1);
        if (!entry.empty()) {
            kstd::cAsciiString key;
            key.append(entry.data(), static_cast<unsigned int>(entry.size()));
            const std::size_t patterns = entry.rfind(" (");
            if (const kucs::cString* whole = locale.lookup(key)) {
                list.append(qstr(*whole));
            } else if (patterns != std::string_view::npos && entry.back() == ')') {
                kstd::cAsciiString title;
                title.append(entry.data(), static_cast<unsigned int>(patterns));
                const std::string_view rest = entry.substr(patterns);
                list.append(qstr(locale.translate(title)) +
                            QString::fromLatin1(rest.data(), static_cast<qsizetype>(rest.size())));
            } else {
                list.append(qstr(locale.translate(key)));
            }
        }
        start = end + 1;
    }
    return list;
}

/// The language of locale's chain: named by the base name of the first locale file loaded
/// ("de" for gui/lang/de.lng); C when none is.
QLocale languageOf(const kucs::cLILocale& locale) {
    for (const kucs::cLILocale* l = &locale; l != nullptr; l = l->fallback())
        if (!l->fileName().empty()) {
            const QLocale language(QFileInfo(qstr(l->fileName())).completeBaseName());
            return language.language() == QLocale::AnyLanguage ? QLocale::c() : language;
        }
    return QLocale::c();
}

/// The file dialog's list with the sizes and dates of its files written in a language (Qt's
/// model writes them in the system's).
class cLocalizedFileColumns : public QIdentityProxyModel {
public:
    cLocalizedFileColumns(const QLocale& language, QObject* parent)
        : QIdentityProxyModel(parent), mLanguage(language) {}

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        const auto* const files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr ||
            (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == 3)
            return mLanguage.toString(files->lastModified(source), QLocale::ShortFormat);
        return files->isDir(source) ? QIdentityProxyModel::data(index, role)
                                    : QVariant(mLanguage.formattedDataSize(files->size(source)));
    }

private:
    QLocale mLanguage;
};

cChoice runFileDialog(const kucs::cLILocale& locale, int mode, const kucs::cString& fileName,
                      const kucs::cString& directory, const kstd::cAsciiString& filter,
                      std::int64_t filterIndex, const kucs::cString& caption,
                      krmi::localSignal0<piVoid>* started) {
    cChoice choice;
    const QStringList filters = filterList(locale, filter);
    // The types and dates of the files in the GUI's language (Qt's other texts follow its
    // catalogue of that language).
    const cFileDialogLanguage shown(locale);
    QFileDialog dialog(nullptr, qstr(caption), QString(), QString());
    // Qt's own dialog: the same on every desktop, and it runs in the loop below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    shown.apply(dialog);
    if (mode == cKQ4StdFileDialog::Save) {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    }
    if (directory.length() != 0)
        dialog.setDirectory(qstr(directory));
    dialog.selectFile(qstr(fileName));
    dialog.setNameFilters(filters);
    giveAccessKeys(dialog);
    fitFileDialog(dialog);
    if (filterIndex > 0 && filterIndex < filters.size())
        dialog.selectNameFilter(filters[static_cast<qsizetype>(filterIndex)]);
    int result = QDialog::Rejected;
    {
        const kpi::cLocalEventLoop local(nullptr);
        // Works planned before the loop (by the work that opened the dialog) run in it.
        if (kpi::cAbstractProcessEvents* const events = kpi::system().workQueue.hasEvents())
            events->wakeUp();
        if (started != nullptr)
            (*started)();
        result = dialog.exec();
    }
    if (result != QDialog::Accepted)
        return choice;
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    choice.filterIndex = index < 0 ? 0 : index;
    const QStringList files = dialog.selectedFiles();
    if (!files.isEmpty()) {
        choice.file = qstr(files.first());
        choice.chosen = true;
    }
    return choice;
}

} // namespace

cFileDialogLanguage::cFileDialogLanguage(const kucs::cLILocale& locale)
    : mLanguage(languageOf(locale)), mBefore(QLocale()) {
    mTranslated = mLanguage.language() != QLocale::C && mLanguage.language() != QLocale::English;
    if (mTranslated)
        QLocale::setDefault(mLanguage);
}

cFileDialogLanguage::~cFileDialogLanguage() {
    if (mTranslated)
        QLocale::setDefault(mBefore);
}

void cFileDialogLanguage::apply(QFileDialog& dialog) const {
    if (mTranslated)
        dialog.setProxyModel(new cLocalizedFileColumns(mLanguage, &dialog));
}

void fitFileDialog(QFileDialog& dialog) {
    // Qt's default size and column widths cut the German headers and sizes ("Ver…nis").
    dialog.resize(dialog.sizeHint().expandedTo(QSize(880, 540)));
    if (auto* const details = dialog.findChild<QTreeView*>()) {
        QHeaderView& header = *details->header();
        header.setStretchLastSection(false);
        header.setSectionResizeMode(QHeaderView::ResizeToContents);
        header.setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

cKQ4StdFileDialog::cKQ4StdFileDialog(int mode, kucs::cLILocale& locale,
                                     kmva::cDVDataViewArgList& args, const kio::cSearchPaths* paths)
    : mMode(mode), mArgs(args) {
    mLocale.link(&locale);
    if (paths != nullptr)
        mSearchPaths = *paths;
}

cKQ4StdFileDialog::~cKQ4StdFileDialog() = default;

unsigned int cKQ4StdFileDialog::execute(krmi::localSignal0<piVoid>* started) {
    const cKQ4FocusReturn focus;
    kucs::cString caption = mLocale.translate(
        kucs::cLIMessage() << (mMode == Save ? "$KTR$Save a File..." : "$KTR$Open a File..."));
    kmva::cDMDataModel& model = mArgs.findParameter("data").dm();
    tStringNode captionView(model.codNode<tStringNode>("sCaption", kmva::cDMDataModel::CodReuse));
    tStringNode fileView(model.codNode<tStringNode>("sFileName", kmva::cDMDataModel::CodReuse));
    tStringNode filterView(model.codNode<tStringNode>("sFileFilter", kmva::cDMDataModel::CodReuse));
    tIndexNode indexView(model.codNode<tIndexNode>("iFilterIndex", kmva::cDMDataModel::CodReuse));
    tStringNode directoryView(
        model.codNode<tStringNode>("sDirectory", kmva::cDMDataModel::CodReuse));
    if (filterView.value().length() == 0)
        filterView = kucs::cString("*");
    if (captionView.value().length() != 0)
        caption = captionView.value();
    const cChoice choice =
        runFileDialog(mLocale, mMode, fileView.value(), directoryView.value(),
                      filterView.value().ascii('?'), indexView.value(), caption, started);
    if (!choice.chosen)
        return 0;
    fileView.object() = choice.file;
    fileView.submit();
    indexView = choice.filterIndex;
    return 1;
}
