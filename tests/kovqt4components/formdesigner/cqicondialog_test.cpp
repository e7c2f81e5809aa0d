// The icon dialog over a generated icon tree: the start search, the size and text filters,
// categories, choosing with "Ok" and a double click, custom files, copying with "Add to..."
// (a missing size folder, overwriting, a link that leads out) and link loops.
#include "../../kov_core/io/iotesthelpers.h"
#include "accesskeys.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/icondialog/cqicondialog.h"
#include "propertywidgettesthelpers.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using tPaths = std::set<std::string>;

const char cXpm[] = "/* XPM */\nstatic char *x[] = {\n\"2 2 1 1\",\n\". c #ff0000\",\n\"..\",\n"
                    "\"..\"};\n";

class cQIconDialogTest : public ::testing::Test {
protected:
    cQIconDialogTest() {
        root = dir.path("icons");
        png("apps/48x48/alpha.png");
        xpm("apps/48x48/beta.xpm");
        png("apps/16x16/gamma.png");
        kovtest::writeFile(dir.path("icons/apps/48x48/vector.svg"), svgText());
        png("apps/48x48/UPPER.PNG");
        kovtest::writeFile(dir.path("icons/apps/readme.txt"), "text");
        png("Apps/delta.png");
        png("devices/small/epsilon.png");
        kovtest::writeFile(dir.path("icons/devices/broken.png"), "no image at all");
        xpm("devices/32x32/deep/deeper/zeta.xpm");
        // Enough files that the walk takes several ticks.
        for (int i = 0; i < 70; ++i)
            png("devices/many/icon" + std::to_string(i) + ".png");
    }
    static std::string svgText() {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
               "<rect width=\"8\" height=\"8\" fill=\"red\"/></svg>";
    }
    void png(const std::string& name) {
        fs::create_directories(fs::path(dir.path("icons/" + name)).parent_path());
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString(dir.path("icons/" + name)), "PNG"));
    }
    void xpm(const std::string& name) {
        fs::create_directories(fs::path(dir.path("icons/" + name)).parent_path());
        kovtest::writeFile(dir.path("icons/" + name), cXpm);
    }
    /// What find lists below the root as png and xpm files, keeping paths that hold part.
    tPaths found(const std::string& part = "") const {
        const kovtest::cProgramRun run = kovtest::runProgram(
            "find '" + root + "' -type f \\( -name '*.png' -o -name '*.xpm' \\)");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        tPaths paths;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.find(part) != std::string::npos)
                paths.insert(line);
        }
        return paths;
    }
    /// The open dialog on root.
    cQIconDialog& open() {
        dialog = std::make_unique<cQIconDialog>(nullptr, kucs::cString(root.c_str()));
        return *dialog;
    }
    /// Waits until the running search has ended.
    bool finish() {
        return QTest::qWaitFor([this] { return !dialog->isSearching(); }, 60000);
    }
    QTreeWidget& tree() const { return *dialog->ui().mpPreviewTree; }
    /// The listed files.
    tPaths rows() const {
        tPaths paths;
        for (int i = 0; i < tree().topLevelItemCount(); ++i)
            paths.insert(static_cast<cIconItem*>(tree().topLevelItem(i))->filePath().toStdString());
        return paths;
    }
    cIconItem* row(const std::string& name) const {
        for (int i = 0; i < tree().topLevelItemCount(); ++i) {
            auto* const item = static_cast<cIconItem*>(tree().topLevelItem(i));
            if (item->filePath().endsWith(QString::fromStdString("/" + name)))
                return item;
        }
        return nullptr;
    }
    int categoryIndex(const char* name) const {
        return dialog->ui().mpCbCategory->findText(QString::fromLatin1(name));
    }
    /// "Add to..." on the row of name, choosing the menu entry target.
    void addTo(const std::string& name, const char* target) {
        cIconItem* const item = row(name);
        ASSERT_NE(item, nullptr);
        tree().setCurrentItem(item);
        bool chosen = false;
        kpwtest::whenShown([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                           [target, &chosen](QWidget& w) {
                               auto& menu = static_cast<QMenu&>(w);
                               for (QAction* const a : menu.actions()) {
                                   if (a->text() == QString::fromLatin1(target)) {
                                       menu.setActiveAction(a);
                                       chosen = true;
                                   }
                               }
                               QTest::keyClick(&menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
                           });
        QTest::mouseClick(dialog->ui().mpBtAddTo, Qt::LeftButton);
        EXPECT_TRUE(chosen) << target;
    }

    kovtest::cTempDir dir;
    std::string root;
    std::unique_ptr<cQIconDialog> dialog;
};

TEST_F(cQIconDialogTest, TheStartSearchListsEveryPngAndXpmBelowTheRoot) {
    open();
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Choose an icon...");
    EXPECT_EQ(dialog->ui().mpCbSize->currentText().toStdString(), "all");
    EXPECT_EQ(dialog->ui().mpCbCategory->itemText(0).toStdString(), "Custom");
    EXPECT_EQ(dialog->ui().mpCbCategory->count(), 4); // Custom, Apps, apps, devices
    // Busy until the walk is done.
    EXPECT_TRUE(dialog->isSearching());
    EXPECT_EQ(dialog->ui().mpProgress->minimum(), 0);
    EXPECT_EQ(dialog->ui().mpProgress->maximum(), 0);
    ASSERT_TRUE(finish());
    EXPECT_EQ(dialog->ui().mpProgress->maximum(), 1);
    EXPECT_EQ(dialog->ui().mpProgress->value(), 0);
    EXPECT_EQ(rows(), found());

    const cIconItem* const alpha = row("alpha.png");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->text(1).toStdString(), "alpha");
    EXPECT_EQ(alpha->text(2).toStdString(), "48x48");
    EXPECT_FALSE(alpha->icon(0).isNull());
    // "small" holds "all": the last size entry found wins.
    EXPECT_EQ(row("epsilon.png")->sizeText().toStdString(), "all");
    EXPECT_EQ(row("zeta.xpm")->text(2).toStdString(), "32x32");
    EXPECT_EQ(row("delta.png")->sizeText().toStdString(), "unknown");
    // A file that does not load: a row without icon and texts.
    const cIconItem* const broken = row("broken.png");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->icon(0).isNull());
    EXPECT_TRUE(broken->text(1).isEmpty());
}

TEST_F(cQIconDialogTest, ASizeSearchesTheWholeRootAndSwitchesToCustom) {
    open();
    ASSERT_TRUE(finish());
    dialog->ui().mpCbCategory->setCurrentIndex(categoryIndex("devices"));
    dialog->ui().mpCbSize->setCurrentText(QStringLiteral("48x48"));
    EXPECT_EQ(dialog->ui().mpCbCategory->currentIndex(), 0);
    ASSERT_TRUE(finish());
    EXPECT_EQ(rows(), found("48x48"));
    EXPECT_FALSE(rows().empty());
}

TEST_F(cQIconDialogTest, ReturnSearchesForTheTextCaseSensitively) {
    open();
    ASSERT_TRUE(finish());
    dialog->ui().mpTxtSearch->setText(QStringLiteral("apps"));
    QTest::keyClick(dialog->ui().mpTxtSearch, Qt::Key_Return);
    ASSERT_TRUE(finish());
    EXPECT_EQ(rows(), found("apps"));
    EXPECT_EQ(row("delta.png"), nullptr); // below "Apps"
}

TEST_F(cQIconDialogTest, ACategoryListsItsFolderAndCustomKeepsTheList) {
    open();
    ASSERT_TRUE(finish());
    dialog->ui().mpCbCategory->setCurrentIndex(categoryIndex("devices"));
    EXPECT_TRUE(dialog->isSearching());
    ASSERT_TRUE(finish());
    EXPECT_EQ(rows(), found("/icons/devices/"));
    dialog->ui().mpCbCategory->setCurrentIndex(0);
    EXPECT_FALSE(dialog->isSearching());
    EXPECT_EQ(rows(), found("/icons/devices/"));
    // "..." under "Custom" does nothing either.
    QTest::mouseClick(dialog->ui().mpBtSearch, Qt::LeftButton);
    EXPECT_FALSE(dialog->isSearching());
}

TEST_F(cQIconDialogTest, OkReadsTheCurrentIconOrAcceptsEmpty) {
    open();
    QTest::mouseClick(dialog->ui().mpBtOk, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->pixmapData().length(), 0U);

    open();
    ASSERT_TRUE(finish());
    tree().setCurrentItem(row("beta.xpm"));
    QTest::mouseClick(dialog->ui().mpBtOk, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(std::string(dialog->pixmapData().data(true), dialog->pixmapData().length()),
              std::string(cXpm));
}

TEST_F(cQIconDialogTest, AFileThatCannotBeReadKeepsTheDialogOpen) {
    open();
    ASSERT_TRUE(finish());
    cIconItem* const alpha = row("alpha.png");
    ASSERT_NE(alpha, nullptr);
    tree().setCurrentItem(alpha);
    fs::remove(dir.path("icons/apps/48x48/alpha.png"));
    dialog->setResult(-1);
    QTest::mouseClick(dialog->ui().mpBtOk, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), -1);
    EXPECT_EQ(dialog->pixmapData().length(), 0U);
}

TEST_F(cQIconDialogTest, ADoubleClickChoosesTheIcon) {
    open();
    ASSERT_TRUE(finish());
    dialog->show();
    cIconItem* const gamma = row("gamma.png");
    ASSERT_NE(gamma, nullptr);
    tree().scrollToItem(gamma);
    const QPoint at = tree().visualItemRect(gamma).center();
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree().viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(kovtest::readFile(dir.path("icons/apps/16x16/gamma.png")),
              std::string(dialog->pixmapData().data(true), dialog->pixmapData().length()));
}

TEST_F(cQIconDialogTest, CustomStopsTheSearchAndCollectsChosenFiles) {
    kovtest::writeFile(dir.path("mine.svg"), svgText());
    open();
    ASSERT_TRUE(dialog->isSearching());
    const QString chosen = QString::fromStdString(dir.path("mine.svg"));
    const auto choose = [chosen] {
        kpwtest::whenModal<QFileDialog>([chosen](QFileDialog& files) {
            // selectFile does not take while the dialog's folder model still loads; the name
            // field always does. A dialog that still refuses is closed, so the test fails
            // instead of waiting for good.
            auto* const name = files.findChild<QLineEdit*>("fileNameEdit");
            if (name != nullptr)
                name->setText(chosen);
            else
                files.selectFile(chosen);
            static_cast<QDialog&>(files).accept(); // virtual: the file dialog's own
            if (files.isVisible())
                files.reject();
        });
    };
    choose();
    QTest::mouseClick(dialog->ui().mpBtCustom, Qt::LeftButton);
    EXPECT_FALSE(dialog->isSearching());
    EXPECT_EQ(rows(), tPaths{chosen.toStdString()});
    // The svg image plug-in decodes it.
    EXPECT_FALSE(row("mine.svg")->icon(0).isNull());
    choose();
    QTest::mouseClick(dialog->ui().mpBtCustom, Qt::LeftButton);
    EXPECT_EQ(tree().topLevelItemCount(), 2);
}

TEST_F(cQIconDialogTest, AddToCreatesAMissingSizeFolder) {
    open();
    ASSERT_TRUE(finish());
    addTo("epsilon.png", "apps");
    EXPECT_EQ(kovtest::readFile(dir.path("icons/apps/all/epsilon.png")),
              kovtest::readFile(dir.path("icons/devices/small/epsilon.png")));
}

TEST_F(cQIconDialogTest, AddToOverwritesAFileOfTheSameName) {
    fs::create_directories(dir.path("icons/devices/48x48"));
    kovtest::writeFile(dir.path("icons/devices/48x48/alpha.png"), "old bytes, longer than the png");
    open();
    ASSERT_TRUE(finish());
    addTo("apps/48x48/alpha.png", "devices");
    EXPECT_EQ(kovtest::readFile(dir.path("icons/devices/48x48/alpha.png")),
              kovtest::readFile(dir.path("icons/apps/48x48/alpha.png")));
}

TEST_F(cQIconDialogTest, AddToRefusesACategoryThatLinksOutOfTheRoot) {
    fs::create_directories(dir.path("elsewhere"));
    fs::create_directory_symlink(dir.path("elsewhere"), dir.path("icons/linked"));
    open();
    ASSERT_TRUE(finish());
    std::string warning;
    kpwtest::whenModal<QMessageBox>([&warning](QMessageBox& box) {
        warning = box.windowTitle().toStdString() + "|" + box.text().toStdString();
        box.button(QMessageBox::Discard)->click();
    });
    addTo("apps/48x48/alpha.png", "linked");
    EXPECT_EQ(warning.rfind("Form designer|Unable to copy icon!<br>", 0), 0U) << warning;
    EXPECT_NE(warning.find("outside the icon folders"), std::string::npos) << warning;
    EXPECT_FALSE(fs::exists(dir.path("elsewhere/48x48")));
    EXPECT_TRUE(dialog->isVisible() || dialog->result() == 0);
}

TEST_F(cQIconDialogTest, ALinkLoopIsWalkedOnce) {
    fs::create_directory_symlink(dir.path("icons/apps"), dir.path("icons/apps/48x48/up"));
    open();
    ASSERT_TRUE(finish());
    // find does not follow links: each file once.
    EXPECT_EQ(rows(), found());
}

TEST_F(cQIconDialogTest, AMissingRootGivesNoCategoriesAndAnEmptyList) {
    dialog =
        std::make_unique<cQIconDialog>(nullptr, kucs::cString(dir.path("no such folder").c_str()));
    EXPECT_EQ(dialog->ui().mpCbCategory->count(), 1);
    ASSERT_TRUE(finish());
    EXPECT_EQ(tree().topLevelItemCount(), 0);
}

// In English and in German every button with words and every label of a field has its own
// access key.
TEST_F(cQIconDialogTest, AccessKeysAreWholeAndDistinctInBothLanguages) {
    dialog =
        std::make_unique<cQIconDialog>(nullptr, kucs::cString(dir.path("no such folder").c_str()));
    EXPECT_EQ(kaccesskeytest::accessKeyFaults(*dialog), std::vector<std::string>());
    ASSERT_TRUE(finish());
    const kaccesskeytest::cGermanTexts german;
    dialog =
        std::make_unique<cQIconDialog>(nullptr, kucs::cString(dir.path("no such folder").c_str()));
    EXPECT_EQ(dialog->ui().label_4->text().toStdString(), "&Suchen:");
    EXPECT_EQ(kaccesskeytest::accessKeyFaults(*dialog), std::vector<std::string>());
    ASSERT_TRUE(finish());
}

} // namespace
