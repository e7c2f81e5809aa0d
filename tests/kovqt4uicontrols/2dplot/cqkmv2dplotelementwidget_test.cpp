// The plot element as forms build it through the plug-in: where "modelPath" puts the plot
// model (a text or a string node), its failure, the stored context menu and the stored
// "Scale Settings..." dialog.
#include "../../gui/popupmenu.h"
#include "kov_core/std/cruntimeexception.h"
#include "plotmodeltest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using namespace plottest;

/// "Root.Dev" made, forms from the plot tests' folder.
class PlotElementTest : public cPlotTest {
protected:
    PlotElementTest() {
        app.mgr.setUIRootPath(kucs::cString(KOV_TEST_PATH("KOV_PLOT2D_FORMS_DIR")));
        makeDev();
    }

    kmva::cDMDataModel& devModel() { return dev->model; }
    static QWidget& plotIn(QWidget& form, const char* name) {
        auto* const found = form.findChild<QWidget*>(QString::fromLatin1(name));
        if (!found)
            throw std::runtime_error(name);
        return *found;
    }
    /// Presses the right button on plot; while a menu is up, act gets it, then it is closed.
    /// act gets null when no menu came up.
    static void rightClick(QWidget& plot, const std::function<void(QMenu*)>& act) {
        kovqttest::rightClickMenu(plot, act);
    }
    static QAction* entry(QMenu* menu, const char* text) {
        return kovqttest::menuEntry(menu, text);
    }
    /// The visible top-level window titled title, or null.
    static QWidget* window(const char* title) { return kovqttest::visibleWindow(title); }
    /// The child W whose text, without its access-key marks, is text.
    template <class W> static W* withText(QWidget& parent, const char* text) {
        for (W* const w : parent.findChildren<W*>())
            if (QString(w->text()).remove(QLatin1Char('&')) == QString::fromLatin1(text))
                return w;
        return nullptr;
    }
};

TEST_F(PlotElementTest, ModelPathBuildsThePlotModelInTheNamedSubModel) {
    const std::vector<std::string> devNodes = nodeNames(devModel());
    kstd::tAutoPtr<cKQ4AppWidget> form = dialog("plotpaths.xui");
    // "dev.Plot": made on demand, with the plot's nodes in it and below it.
    EXPECT_TRUE(hasNode(devModel(), "Plot.xValue"));
    EXPECT_TRUE(hasNode(devModel(), "Plot.View.Cursors.newVCursor"));
    EXPECT_TRUE(hasNode(devModel(), "Plot.View.Scale.launchScale"));
    // "dev" (no dot) and "nobody.Plot" (no such argument) build nothing.
    EXPECT_EQ(nodeNames(devModel()), devNodes);
    EXPECT_EQ(modelNames(devModel()), std::vector<std::string>{"Plot"});
    // Driven through its nodes only.
    text(devModel(), "Plot.newChannel", "a");
    EXPECT_TRUE(hasNode(devModel(), "Plot.Channels.a.addValue"));
    form.reset(nullptr);
    EXPECT_FALSE(hasNode(devModel(), "Plot.xValue"));
}

TEST_F(PlotElementTest, BoundModelPathMovesThePlotAndTheSamePathRebuildsIt) {
    text(devModel(), "text", "dev.A");
    kstd::tAutoPtr<cKQ4AppWidget> form = dialog("plotbound.xui");
    ASSERT_TRUE(hasNode(devModel(), "A.xValue"));
    text(devModel(), "text", "dev.B");
    EXPECT_TRUE(hasNode(devModel(), "B.xValue"));
    EXPECT_TRUE(nodeNames(*devModel().tryFindModel("A", kcs::cComponentAddr(0, 0))).empty());
    text(devModel(), "B.newChannel", "c");
    ASSERT_TRUE(hasModel(devModel(), "B.Channels.c"));
    // The same path again: a new plot model, which starts without channel models.
    text(devModel(), "text", "dev.B");
    EXPECT_TRUE(hasNode(devModel(), "B.xValue"));
    EXPECT_FALSE(hasModel(devModel(), "B.Channels.c"));
    // A path without a dot leaves the plot where it is.
    text(devModel(), "text", "dev");
    EXPECT_TRUE(hasNode(devModel(), "B.xValue"));
}

TEST_F(PlotElementTest, PlotModelGoesWhenItsModelEndsBeforeTheForm) {
    kstd::tAutoPtr<cKQ4AppWidget> form = dialog("plotpaths.xui");
    text(devModel(), "Plot.newChannel", "a");
    text(devModel(), "Plot.View.Cursors.newVCursorAtX", "c1");
    ASSERT_TRUE(hasModel(devModel(), "Plot.Channels.a"));
    // "Root.Dev" ends with "Plot" below it; the plot lets go of it first (the sanitizers
    // would report a use after free otherwise). A right click then opens no menu.
    dev.reset();
    bool opened = true;
    form->show();
    rightClick(plotIn(*form, "plot"), [&](QMenu* menu) { opened = menu != nullptr; });
    EXPECT_FALSE(opened);
    form.reset(nullptr);
}

TEST_F(PlotElementTest, UnreadableModelPathFailsTheElementNamingThePlot) {
    try {
        (void)dialog("plotbad.xui");
        ADD_FAILURE() << "the form was built";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_NE(kovtest::exceptionText(e).find("2dPlot"), std::string::npos)
            << kovtest::exceptionText(e);
    }
}

TEST_F(PlotElementTest, RightClickOpensTheMenuOnlyWithAPlotModel) {
    kstd::tAutoPtr<cKQ4AppWidget> form = dialog("plotpaths.xui");
    form->show();
    bool opened = true;
    rightClick(plotIn(*form, "nodot"), [&](QMenu* menu) { opened = menu != nullptr; });
    EXPECT_FALSE(opened);
    std::vector<std::string> entries;
    rightClick(plotIn(*form, "plot"), [&](QMenu* menu) {
        ASSERT_NE(menu, nullptr);
        for (QAction* const a : menu->actions())
            entries.push_back(a->text().toStdString() + (a->menu() ? " >" : ""));
        QAction* const cursors = entry(menu, "Cursors");
        ASSERT_NE(cursors, nullptr);
        ASSERT_NE(cursors->menu(), nullptr);
        QAction* const vertical = entry(cursors->menu(), "New Vertical");
        ASSERT_NE(vertical, nullptr);
        vertical->trigger();
    });
    EXPECT_EQ(entries, (std::vector<std::string>{"&Cursors >", "&Scale >"}));
    runQueue();
    EXPECT_TRUE(hasModel(devModel(), "Plot.View.Cursors.user0"));
}

TEST_F(PlotElementTest, LaunchScaleOpensTheScaleDialogWhoseCloseClosesIt) {
    kstd::tAutoPtr<cKQ4AppWidget> form = dialog("plotpaths.xui");
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QWidget* const dialog = window("Scale Settings...");
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_NE(withText<QAbstractButton>(*dialog, "Allow Shink Scale"), nullptr);
        QAbstractButton* const origin = withText<QAbstractButton>(*dialog, "Show Origin");
        EXPECT_NE(origin, nullptr);
        if (origin != nullptr) {
            EXPECT_TRUE(origin->isChecked());
            origin->click();
        }
        QPushButton* const close = withText<QPushButton>(*dialog, "Close");
        EXPECT_NE(close, nullptr);
        // The dialog runs modally: it is closed whatever was found, so that the test ends.
        if (close != nullptr)
            close->click();
        else
            dialog->close();
    });
    fire(devModel(), "Plot.View.Scale.launchScale");
    EXPECT_TRUE(shown);
    EXPECT_EQ(window("Scale Settings..."), nullptr);
    runQueue();
    EXPECT_FALSE(nodeAt<kovviewtest::tBoolNode>(devModel(), "Plot.View.Scale.viewOrigin").value());
}

} // namespace
