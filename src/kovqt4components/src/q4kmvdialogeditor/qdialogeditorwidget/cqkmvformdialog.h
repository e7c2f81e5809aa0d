// cQKMVFormDialog: the form information page of the form designer. It shows and edits the
// header of the edited form (type, name, author, version, last save), raises the version at
// the next save, and writes translation templates (".ftr") of the form's texts.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tlist.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/uidialogformdlgsetup.h"

#include <QWidget>
#include <cstdint>
#include <ctime>

namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
} // namespace ksa

/// One page, owned by its Qt parent. The version is major.minor; a change mark (set by the
/// buttons "Major version +1 at next save" and "Minor version +1 at next save", which
/// stay disabled while it is pending) raises its part by 1 at the next save that succeeds.
/// Exceptions of the buttons' slots go to the application's exception handler. Main thread only.
class cQKMVFormDialog : public QWidget, public krmi::cConnectable {
    Q_OBJECT

public:
    using tTextList = kstd::tList<kstd::cAsciiString>;
    /// The clock of the save time stamps: seconds since 1970 (UTC), shown in local time.
    using tClock = std::time_t (*)();

    /// The "FormInfo" header of a form file as read, before it is shown.
    struct cFormInfo {
        /// False for a file without "FormInfo" (the other fields are then unused).
        bool present = false;
        std::uint32_t major = 0;
        std::uint32_t minor = 1;
        kstd::cAsciiString lastModified;
        kucs::cString author;
        kstd::cAsciiString name;
    };

    /// Asks the connected slots to append the form's translatable texts to the list.
    /// Emitted without a slot it throws the unconnected-signal exception.
    krmi::localSignal1<piVoid, tTextList&> sigCollectTranslations;

    /// Builds the controls and resets the page (resetFormInfo).
    explicit cQKMVFormDialog(QWidget* parent);
    cQKMVFormDialog(const cQKMVFormDialog&) = delete;
    cQKMVFormDialog& operator=(const cQKMVFormDialog&) = delete;
    ~cQKMVFormDialog() override;

    /// The header of a new form: version 0.1, no change pending (both buttons enabled),
    /// type "none", name "Form", the login name as author (cPlatform::userName), last
    /// edited "-", the translation list empty.
    void resetFormInfo();
    /// Reads the header (readFormInfo) and shows it (applyFormInfo). A failure changes
    /// nothing.
    void loadFormInfo(ksa::cAbstractDeserializer& d);
    /// The header at the reader's top level: without the label "FormInfo" an absent one;
    /// else the context "FormInfo" with the required "VH", "VL", "LastModified", "Author"
    /// and "Name" ("Type" is not read). A missing label throws the reader's label-not-found
    /// error. The reader stays behind the context.
    [[nodiscard]] static cFormInfo readFormInfo(ksa::cAbstractDeserializer& d);
    /// Shows a header read before: an absent one shows "unknown" as author and name and "-"
    /// as version and last edited, keeping the version numbers; a present one takes its
    /// version numbers and shows its stamp (one of the older form "d/m/y-h:m.s" in the
    /// form "yyyy-mm-dd hh:mm:ss"). Type and change marks stay.
    void applyFormInfo(const cFormInfo& info);
    /// For a save: writes label and context "FormInfo" with "Type", "Name" (the name field in
    /// ASCII, "?" for other characters), "Author", "VH", "VL" (the pending change marks
    /// applied) and "LastModified" (the local date and time, "yyyy-mm-dd hh:mm:ss"). Changes
    /// nothing shown until formInfoSaved. Serializer errors pass on.
    void storeFormInfo(ksa::cAbstractSerializer& s);
    /// The save of the last storeFormInfo reached its file: the change marks are applied and
    /// its stamp is shown as last edited. Nothing without a storeFormInfo since the last.
    void formInfoSaved();
    /// For a preview: writes the header as storeFormInfo does, but as it stands, changing
    /// nothing (no marks applied, no stamp). Serializer errors pass on.
    void storePreviewFormInfo(ksa::cAbstractSerializer& s) const;
    /// The type written as "Type": type, or "none" when it is empty.
    void setFormType(const kstd::cAsciiString& type);
    [[nodiscard]] const kstd::cAsciiString& formType() const noexcept { return mFormType; }
    /// Collects the texts (the form name, then what sigCollectTranslations adds) and lists
    /// the non-empty ones. The signal's errors pass on.
    void updateTranslationList();
    /// Updates the list, then writes the translation template of the collected texts (the
    /// form name not among them) to file, replacing it as a whole: five comment lines, an
    /// empty line, then one line per text (its bytes and ` = " ";`), each ended by CR LF.
    /// A failure leaves an existing file as it was.
    void createTranslationTemplate(const kucs::cString& file);

    /// Replaces the clock of the save time stamps.
    void setClock(tClock clock) noexcept { mClock = clock; }

private Q_SLOTS:
    void uiBtMinorChange();
    void uiBtMajorChange();
    void uiBtUpdateTranslationList();
    void uiBtCreateTranslationTemplate();

private:
    /// The name field in ASCII, "?" for every character above 0x7F.
    [[nodiscard]] kstd::cAsciiString asciiName() const;
    /// Writes label and context "FormInfo" with the given values.
    void writeFormInfo(ksa::cAbstractSerializer& s, const kstd::cAsciiString& name,
                       const kucs::cString& author, std::uint32_t major, std::uint32_t minor,
                       const kstd::cAsciiString& stamp) const;
    /// Shows the version numbers.
    void showVersion();
    /// Collects the texts afresh (without the form name) and writes the template to file.
    void writeTranslationTemplate(const kucs::cString& file);

    uiDialogFormDlgSetup mUi;
    std::uint32_t mMajor = 0;
    std::uint32_t mMinor = 1;
    bool mMajorPending = false;
    bool mMinorPending = false;
    /// The stamp of the last storeFormInfo, until formInfoSaved shows it.
    kstd::cAsciiString mSaveStamp;
    bool mSaveWritten = false;
    kstd::cAsciiString mFormType;
    tClock mClock;
};
