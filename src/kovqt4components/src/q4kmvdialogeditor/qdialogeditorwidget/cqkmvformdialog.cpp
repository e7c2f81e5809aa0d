// The form information page: the header of the edited form and its translation templates.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqkmvformdialog.h"

#include "kov_core/io/catomicsave.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/qstr.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdio>
#include <string>

namespace {

std::time_t systemClock() { return std::time(nullptr); }

QString textOf(const kstd::cAsciiString& text) {
    return QString::fromUtf8(text.c_str(), static_cast<qsizetype>(text.length()));
}

/// The form type as shown: "none" in the language of the moment, a type by its name.
QString typeText(const kstd::cAsciiString& type) {
    return type == "none" ? QCoreApplication::translate("cQKMVFormDialog", "none") : textOf(type);
}

/// "yyyy-mm-dd hh:mm:ss" of time in local time.
kstd::cAsciiString timeStamp(std::time_t time) {
    std::tm local{};
    ::localtime_r(&time, &local);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

/// A stamp as shown: one of the older form "d/m/y-h:m.s" (fields without leading zeros)
/// in the form of timeStamp, any other text as it is.
QString shownStamp(const kstd::cAsciiString& stamp) {
    unsigned int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    char end = 0;
    if (std::sscanf(stamp.c_str(), "%u/%u/%u-%u:%u.%u%c", &day, &month, &year, &hour, &minute,
                    &second, &end) == 6 &&
        day >= 1 && day <= 31 && month >= 1 && month <= 12 && hour < 24 && minute < 60 &&
        second < 61 && year <= 9999)
        return QString::asprintf("%04u-%02u-%02u %02u:%02u:%02u", year, month, day, hour, minute,
                                 second);
    return qstr(stamp);
}

} // namespace

cQKMVFormDialog::cQKMVFormDialog(QWidget* parent) : QWidget(parent), mClock(&systemClock) {
    mUi.setupUi(*this);
    mUi.mpLstTranslations->setHeaderHidden(true);
    mUi.mpLstTranslations->setColumnCount(1);
    resetFormInfo();
    connect(mUi.mpBtVersionMajor, &QPushButton::clicked, this, &cQKMVFormDialog::uiBtMajorChange);
    connect(mUi.mpBtVersionMinor, &QPushButton::clicked, this, &cQKMVFormDialog::uiBtMinorChange);
    connect(mUi.mpBtUpdateTranslationList, &QPushButton::clicked, this,
            &cQKMVFormDialog::uiBtUpdateTranslationList);
    connect(mUi.mpBtCreateTemplate, &QPushButton::clicked, this,
            &cQKMVFormDialog::uiBtCreateTranslationTemplate);
}

cQKMVFormDialog::~cQKMVFormDialog() = default;

void cQKMVFormDialog::resetFormInfo() {
    mMajor = 0;
    mMinor = 1;
    mMajorPending = false;
    mMinorPending = false;
    mSaveWritten = false;
    mUi.mpBtVersionMajor->setEnabled(true);
    mUi.mpBtVersionMinor->setEnabled(true);
    mFormType = "none";
    mUi.mpLstTranslations->clear();
    mUi.mpTxtType->setText(typeText(mFormType));
    mUi.mpTxtAutor->setText(textOf(kpi::cPlatform::userName()));
    mUi.mpTxtName->setText(QStringLiteral("Form"));
    showVersion();
    mUi.mpTxtLastEdited->setText(QStringLiteral("-"));
}

void cQKMVFormDialog::loadFormInfo(ksa::cAbstractDeserializer& d) {
    applyFormInfo(readFormInfo(d));
}

cQKMVFormDialog::cFormInfo cQKMVFormDialog::readFormInfo(ksa::cAbstractDeserializer& d) {
    cFormInfo info;
    if (!d.tryFindLabel("FormInfo"))
        return info;
    ksa::cContext context(d.getContext("FormInfo"));
    d.findLabel("VH").load(info.major);
    d.findLabel("VL").load(info.minor);
    d.findLabel("LastModified").load(info.lastModified);
    d.findLabel("Author").load(info.author);
    d.findLabel("Name").load(info.name);
    context.release();
    info.present = true;
    return info;
}

void cQKMVFormDialog::applyFormInfo(const cFormInfo& info) {
    if (!info.present) {
        mUi.mpTxtAutor->setText(QStringLiteral("unknown"));
        mUi.mpTxtName->setText(QStringLiteral("unknown"));
        mUi.mpTxtVersion->setText(QStringLiteral("-"));
        mUi.mpTxtLastEdited->setText(QStringLiteral("-"));
        return;
    }
    // Converted first, so that a failure shows nothing of the header.
    const QString author = qstr(info.author);
    const QString name = qstr(info.name);
    mMajor = info.major;
    mMinor = info.minor;
    mUi.mpTxtAutor->setText(author);
    mUi.mpTxtLastEdited->setText(shownStamp(info.lastModified));
    showVersion();
    mUi.mpTxtName->setText(name);
}

void cQKMVFormDialog::storeFormInfo(ksa::cAbstractSerializer& s) {
    mSaveWritten = false;
    const kstd::cAsciiString name = asciiName();
    const kucs::cString author = qstr(mUi.mpTxtAutor->text());
    kstd::cAsciiString stamp = timeStamp(mClock());
    writeFormInfo(s, name, author, mMajor + (mMajorPending ? 1U : 0U),
                  mMinor + (mMinorPending ? 1U : 0U), stamp);
    mSaveStamp.swap(stamp);
    mSaveWritten = true;
}

void cQKMVFormDialog::formInfoSaved() {
    if (!mSaveWritten)
        return;
    mSaveWritten = false;
    if (mMajorPending) {
        mMajorPending = false;
        ++mMajor;
        mUi.mpBtVersionMajor->setEnabled(true);
    }
    if (mMinorPending) {
        mMinorPending = false;
        ++mMinor;
        mUi.mpBtVersionMinor->setEnabled(true);
    }
    showVersion();
    mUi.mpTxtLastEdited->setText(textOf(mSaveStamp));
}

void cQKMVFormDialog::storePreviewFormInfo(ksa::cAbstractSerializer& s) const {
    writeFormInfo(s, asciiName(), qstr(mUi.mpTxtAutor->text()), mMajor, mMinor,
                  qstr(mUi.mpTxtLastEdited->text()).ascii('?'));
}

void cQKMVFormDialog::writeFormInfo(ksa::cAbstractSerializer& s, const kstd::cAsciiString& name,
                                    const kucs::cString& author, std::uint32_t major,
                                    std::uint32_t minor, const kstd::cAsciiString& stamp) const {
    s.newLabel("FormInfo");
    ksa::cContext context(s.newContext("FormInfo"));
    s.newLabel("Type").store(mFormType);
    s.newLabel("Name").store(name);
    s.newLabel("Author").store(author);
    s.newLabel("VH").store(major);
    s.newLabel("VL").store(minor);
    s.newLabel("LastModified").store(stamp);
    context.release();
}

void cQKMVFormDialog::setFormType(const kstd::cAsciiString& type) {
    if (type == mFormType)
        return;
    mFormType = type.empty() ? kstd::cAsciiString("none") : type;
    mUi.mpTxtType->setText(typeText(mFormType));
}

void cQKMVFormDialog::updateTranslationList() {
    tTextList texts;
    texts.insert(texts.end(), asciiName());
    sigCollectTranslations(texts);
    mUi.mpLstTranslations->clear();
    QList<QTreeWidgetItem*> rows;
    for (const kstd::cAsciiString& text : texts)
        if (!text.empty())
            rows.append(new QTreeWidgetItem(QStringList(qstr(text))));
    mUi.mpLstTranslations->addTopLevelItems(rows);
}

void cQKMVFormDialog::createTranslationTemplate(const kucs::cString& file) {
    updateTranslationList();
    writeTranslationTemplate(file);
}

void cQKMVFormDialog::writeTranslationTemplate(const kucs::cString& file) {
    tTextList texts;
    sigCollectTranslations(texts);
    std::string content = "//\r\n// Translation file for ";
    const kstd::cAsciiString name = asciiName();
    content.append(name.c_str(), name.length());
    content += ".\r\n// Encoding: UTF-8.\r\n"
               "// Please make sure you are working with an UTF-8 capable text editor!\r\n"
               "//\r\n\r\n";
    for (const kstd::cAsciiString& text : texts) {
        content.append(text.c_str(), text.length());
        content += " = \" \";\r\n";
    }
    kio::cAtomicSave save(file);
    save.write(content.data(), content.size());
    save.commit();
}

void cQKMVFormDialog::uiBtMinorChange() {
    mMinorPending = true;
    mUi.mpBtVersionMinor->setEnabled(false);
}

void cQKMVFormDialog::uiBtMajorChange() {
    mMajorPending = true;
    mUi.mpBtVersionMajor->setEnabled(false);
}

void cQKMVFormDialog::uiBtUpdateTranslationList() {
    try {
        updateTranslationList();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQKMVFormDialog::uiBtUpdateTranslationList");
    }
}

void cQKMVFormDialog::uiBtCreateTranslationTemplate() {
    try {
        updateTranslationList();
        const QString file = QFileDialog::getSaveFileName(
            this, tr("Choose a Filename"), mUi.mpTxtName->text() + QStringLiteral(".ftr"),
            tr("Translations (*.ftr)"));
        if (file.isEmpty())
            return;
        writeTranslationTemplate(qstr(file));
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cQKMVFormDialog::uiBtCreateTranslationTemplate");
    }
}

kstd::cAsciiString cQKMVFormDialog::asciiName() const {
    kstd::cAsciiString name;
    for (const char32_t c : mUi.mpTxtName->text().toUcs4())
        name += c > 0x7F ? '?' : static_cast<char>(c);
    return name;
}

void cQKMVFormDialog::showVersion() {
    mUi.mpTxtVersion->setText(QString::number(mMajor) + QLatin1Char('.') + QString::number(mMinor));
}
