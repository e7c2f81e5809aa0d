// The standard file dialogs: ids, the exchange through the model "data" (caption, file name,
// filter list and chosen filter) and the Qt file dialog driven with QTest, offscreen.
#include "../gui/guitest.h"
#include "../kov_core/exceptiontext.h"
#include "../kov_core/io/iotesthelpers.h"
#include "../support/testpaths.h"
#include "formtesthelpers.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cruntimeexception.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4stdfiledialog.h"
#include "kovqt4/src/q4assist/q4kmv/cq4stddialogs.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "qttesthelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace {

using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
using tIndexNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

std::string text(const kucs::cString& s) { return kovtest::utf8(s); }

/// Acts on the next modal file dialog once it is up (polled every 10 ms). A dialog that does
/// not come within 10 s, or is still up 5 s after the act, fails the test (the latter is
/// rejected, so that the test goes on).
class cDialogDriver {
public:
    explicit cDialogDriver(std::function<void(QFileDialog&)> act) : mAct(std::move(act)) {
        QObject::connect(&mTimer, &QTimer::timeout, [this] { poll(); });
        mTimer.start(10);
    }
    ~cDialogDriver() {
        EXPECT_TRUE(mActed) << "no file dialog came up";
        EXPECT_FALSE(mStuck) << "the file dialog stayed up";
    }

    QString title;
    QStringList filters;

private:
    void poll() {
        auto* const dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        const bool up = dialog != nullptr && dialog->isVisible();
        ++mTicks;
        if (!mActed && up) {
            mActed = true;
            mTicks = 0;
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            mAct(*dialog);
        } else if (mActed && up && mTicks > 500) {
            mStuck = true;
            dialog->reject();
        } else if (mTicks > 1000) {
            mTimer.stop();
        }
    }

    std::function<void(QFileDialog&)> mAct;
    QTimer mTimer;
    int mTicks = 0;
    bool mActed = false;
    bool mStuck = false;
};

/// Puts name into the dialog's file name field and presses Return there.
void enterAndAccept(QFileDialog& dialog, const std::string& name) {
    auto* const edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    // The dialog writes a selection's name into the edit only while the edit has no focus,
    // and typing replaces the list's selection only while it has: the window must be active
    // first, which may take a while under load.
    dialog.activateWindow();
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 5000))
        << "the file name field never got the focus";
    edit->setText(QString::fromStdString(name));
    QTest::keyClick(edit, Qt::Key_Return);
}

/// The model "data" bound as form argument, a folder with one file, and the main queue in
/// Qt's loop.
class cKQ4StdFileDialogTest : public ::testing::Test {
protected:
    cKQ4StdFileDialogTest() {
        args.setParameter("data", data);
        kovtest::writeFile(dir.path("image.hex"), ":00000001FF\n");
    }

    unsigned int run(unsigned int id, krmi::localSignal0<piVoid>* started = nullptr) {
        const kstd::tAutoPtr<kmva::cDVFormBase> dialog =
            cQ4StdDialogs::createStdDialog(id, locale, args, nullptr);
        return dialog->execute(started);
    }
    template <class N> N* node(const char* name) {
        return dynamic_cast<N*>(data.tryFindNode(name, kcs::cComponentAddr(0, 0)));
    }
    /// "image.hex": 2500 bytes, last written on 4 March 2026 at 05:06.
    void writeDatedImage() {
        kovtest::writeFile(dir.path("image.hex"), std::string(2500, 'x'));
        QFile file(QString::fromStdString(dir.path("image.hex")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6)),
                                     QFileDevice::FileModificationTime));
    }
    /// The four columns of "image.hex" in the detail list of dialog, once Qt's file system
    /// model (which lists the folder in a thread of its own) has listed it; empty without it.
    static QStringList imageRow(QFileDialog& dialog) {
        QStringList row;
        auto* const list = dialog.findChild<QTreeView*>("treeView");
        if (list == nullptr)
            return row;
        (void)QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) >= 1; },
                              5000);
        const QAbstractItemModel& model = *list->model();
        for (int r = 0; r < model.rowCount(list->rootIndex()); ++r)
            if (model.index(r, 0, list->rootIndex()).data().toString() == "image.hex")
                for (int c = 0; c < 4; ++c)
                    row << model.index(r, c, list->rootIndex()).data().toString();
        return row;
    }

    kovqttest::cQtMainQueue queue;
    kovtest::cTempDir dir;
    kucs::cLILocale locale;
    kmva::cDMDataModel data{"data"};
    kmva::cDVDataViewArgList args;
};

TEST_F(cKQ4StdFileDialogTest, OnlyIdsTenAndElevenAreImplemented) {
    for (const unsigned int id : {10U, 11U})
        EXPECT_NE(cQ4StdDialogs::createStdDialog(id, locale, args, nullptr).get(), nullptr);
    try {
        (void)cQ4StdDialogs::createStdDialog(12, locale, args, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::exceptionText(e), "Standard dialog of id 12 is not implemented!");
    }
}

TEST_F(cKQ4StdFileDialogTest, CancelChangesNothingButTheEmptyFilter) {
    tStringNode fileName("sFileName", kucs::cString("keep.hex"));
    tStringNode filter("sFileFilter", kucs::cString(""));
    data.addNode(fileName);
    data.addNode(filter);
    bool indexMadeBefore = false;
    cDialogDriver driver([&](QFileDialog& dialog) {
        indexMadeBefore = node<tIndexNode>("iFilterIndex") != nullptr;
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(run(10), 0U);
    EXPECT_EQ(text(filter.value()), "*");
    EXPECT_EQ(text(fileName.value()), "keep.hex");
    EXPECT_TRUE(indexMadeBefore);
    EXPECT_EQ(driver.title, QString("Open a File..."));
    EXPECT_EQ(driver.filters, QStringList{"*"});
}

TEST_F(cKQ4StdFileDialogTest, SecondFilterChosenGivesIndexOneAndTheFile) {
    tStringNode filter("sFileFilter", kucs::cString(" *.hex ; *.bin "));
    data.addNode(filter);
    const std::string chosen = dir.path("out.bin");
    cDialogDriver driver([&](QFileDialog& dialog) {
        auto* const types = dialog.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        QTest::keyClick(types, Qt::Key_Down);
        enterAndAccept(dialog, chosen);
    });
    EXPECT_EQ(run(11), 1U);
    EXPECT_EQ(driver.title, QString("Save a File..."));
    EXPECT_EQ(driver.filters, (QStringList{"*.hex", "*.bin"}));
    ASSERT_NE(node<tStringNode>("sFileName"), nullptr);
    EXPECT_EQ(text(node<tStringNode>("sFileName")->value()), chosen);
    ASSERT_NE(node<tIndexNode>("iFilterIndex"), nullptr);
    EXPECT_EQ(node<tIndexNode>("iFilterIndex")->value(), 1);
}

TEST_F(cKQ4StdFileDialogTest, CaptionAndPreselectedFileReachTheDialog) {
    tStringNode caption("sCaption", kucs::cString("Pick the image"));
    tStringNode fileName("sFileName", kucs::cString(dir.path("image.hex").c_str()));
    data.addNode(caption);
    data.addNode(fileName);
    int started = 0;
    kovtest::cCounter counter;
    counter.action = [&] { ++started; };
    krmi::localSignal0<piVoid> sigStarted;
    sigStarted.connect(counter.slot(), 1);
    QStringList preselected;
    cDialogDriver driver([&](QFileDialog& dialog) {
        preselected = dialog.selectedFiles();
        enterAndAccept(dialog, dir.path("image.hex"));
    });
    EXPECT_EQ(run(10, &sigStarted), 1U);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(driver.title, QString("Pick the image"));
    EXPECT_EQ(preselected, QStringList{QString::fromStdString(dir.path("image.hex"))});
    EXPECT_EQ(text(fileName.value()), dir.path("image.hex"));
    EXPECT_EQ(node<tIndexNode>("iFilterIndex")->value(), 0);
}

TEST_F(cKQ4StdFileDialogTest, StartFolderAndSelectedFilterReachTheDialog) {
    tStringNode folder("sDirectory", kucs::cString(dir.root().c_str()));
    tStringNode filter("sFileFilter", kucs::cString("*.hex;*.bin"));
    tIndexNode index("iFilterIndex", 1);
    data.addNode(folder);
    data.addNode(filter);
    data.addNode(index);
    QString shown;
    QString selected;
    cDialogDriver driver([&](QFileDialog& dialog) {
        shown = dialog.directory().absolutePath();
        selected = dialog.selectedNameFilter();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(run(11), 0U);
    EXPECT_EQ(shown, QDir(QString::fromStdString(dir.root())).absolutePath());
    EXPECT_EQ(selected, QString("*.bin"));
}

TEST_F(cKQ4StdFileDialogTest, NodeOfAnotherTypeIsLeftAlone) {
    // An int node named like the caption: the dialog adds a string node of its own, whose
    // empty value gives the default caption.
    tIndexNode caption("sCaption", 5);
    data.addNode(caption);
    cDialogDriver driver([](QFileDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(run(11), 0U);
    EXPECT_EQ(driver.title, QString("Save a File..."));
    EXPECT_EQ(caption.value(), 5);
}

TEST_F(cKQ4StdFileDialogTest, WithoutTheDataArgumentItFails) {
    kmva::cDVDataViewArgList none;
    const kstd::tAutoPtr<kmva::cDVFormBase> dialog =
        cQ4StdDialogs::createStdDialog(10, locale, none, nullptr);
    EXPECT_THROW((void)dialog->execute(nullptr), kstd::cAbstractException);
}

// Other file dialogs (the form designer's) take the GUI's language from a cFileDialogLanguage:
// while it lives Qt's default locale is German and a dialog it was applied to writes sizes and
// dates in German; afterwards, and for English, Qt's default locale is as before.
TEST_F(cKQ4StdFileDialogTest, AFileDialogLanguageWritesTheListInItsLanguageWhileItLives) {
    writeDatedImage();
    const QLocale before;
    {
        const cFileDialogLanguage english(locale);
        EXPECT_EQ(QLocale(), before);
    }
    locale.loadFromFile(kucs::cString(
        (std::string(KOV_TEST_PATH("KOV_SOURCE_DIR")) + "/data/gui/lang/de.lng").c_str()));
    QStringList row;
    {
        const cFileDialogLanguage german(locale);
        EXPECT_EQ(QLocale().language(), QLocale::German);
        QFileDialog dialog(nullptr, QStringLiteral("Choose"), QString::fromStdString(dir.root()));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        german.apply(dialog);
        dialog.setViewMode(QFileDialog::Detail);
        row = imageRow(dialog);
    }
    ASSERT_EQ(row.size(), 4) << row.join(" | ").toStdString();
    EXPECT_EQ(row[1].toStdString(), "2,44 KiB");
    EXPECT_EQ(row[3].toStdString(), "04.03.26 05:06");
    EXPECT_EQ(QLocale(), before);
}

/// The same dialog in a real window.
class cKQ4StdFileDialogXvfb : public cKQ4StdFileDialogTest {};

TEST_F(cKQ4StdFileDialogXvfb, OpenDialogShowsTheFolderAndOpensAFile) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    for (const char* name : {"board-rev-a.hex", "board-rev-b.mhx", "serials.csv"})
        kovtest::writeFile(dir.path(name), ":00000001FF\n");
    tStringNode caption("sCaption", kucs::cString("Open an image for the device"));
    tStringNode fileName("sFileName", kucs::cString(dir.path("board-rev-a.hex").c_str()));
    tStringNode filter("sFileFilter",
                       kucs::cString("Intel hex (*.hex);S-records (*.mhx);All files (*)"));
    data.addNode(caption);
    data.addNode(fileName);
    data.addNode(filter);
    std::string shot;
    cDialogDriver driver([&](QFileDialog& dialog) {
        dialog.resize(640, 420);
        if (!kovqttest::waitForWindow(dialog)) {
            dialog.reject();
            return;
        }
        // Qt's file system model lists the folder in a thread of its own.
        auto* const list = dialog.findChild<QListView*>("listView");
        EXPECT_TRUE(
            list != nullptr &&
            QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) >= 2; }, 5000));
        // Once listed, the dialog selects the preselected file by itself; typing before that
        // would be overwritten.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QItemSelectionModel* selection = list->selectionModel();
                return selection != nullptr && selection->hasSelection();
            },
            5000));
        EXPECT_TRUE(
            kovqttest::saveScreenshot(kovqttest::grabWindow(dialog), "stddialog-open", &shot));
        enterAndAccept(dialog, dir.path("board-rev-b.mhx"));
    });
    EXPECT_EQ(run(10), 1U);
    EXPECT_EQ(text(fileName.value()), dir.path("board-rev-b.mhx"));
    std::printf("screenshot: %s\n", shot.c_str());
}

// In the German GUI the list writes the sizes and dates of the files as German does (Qt's
// model writes them in the system's); Qt's default locale is back once the dialog has gone.
TEST_F(cKQ4StdFileDialogXvfb, InGermanTheListWritesSizesAndDatesInGerman) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    locale.loadFromFile(kucs::cString(
        (std::string(KOV_TEST_PATH("KOV_SOURCE_DIR")) + "/data/gui/lang/de.lng").c_str()));
    writeDatedImage();
    tStringNode folder("sDirectory", kucs::cString(dir.root().c_str()));
    data.addNode(folder);
    const QLocale before;
    QStringList row;
    cDialogDriver driver([&](QFileDialog& dialog) {
        dialog.setViewMode(QFileDialog::Detail);
        if (!kovqttest::waitForWindow(dialog)) {
            dialog.reject();
            return;
        }
        row = imageRow(dialog);
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabWindow(dialog), "stddialog-german"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(run(10), 0U);
    ASSERT_EQ(row.size(), 4) << row.join(" | ").toStdString();
    EXPECT_EQ(row[1].toStdString(), "2,44 KiB");
    EXPECT_EQ(row[3].toStdString(), "04.03.26 05:06");
    EXPECT_EQ(QLocale(), before);
}

} // namespace
