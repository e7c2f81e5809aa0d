// The splash screen: the steps' texts, hiding while a step has failed, the removal after the
// raise time, its module parameter and the picture of the progress bar.
#include "../../kovqt4app/apptesthelpers.h"
#include "../componenttest.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/tarray.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4exchange.h"
#include "kovqt4components/src/q4splash/ccomponent.h"
#include "kovqt4components/src/q4splash/cmysplash.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <memory>
#include <string>

namespace {

using kq4splash::cComponent;
using kq4splash::cMySplash;
using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// A component per test; loading runs by hand (poll) on a configuration of the test.
class cSplashTest : public kq4componenttest::tComponentTest<cComponent> {
protected:
    /// Loads a configuration with the modules given, without running the loader yet.
    void load(const std::vector<kq4apptest::cModule>& modules) {
        const std::string config = dir.path("app.xml");
        kq4apptest::writeText(config, kq4apptest::configXml(modules, ""));
        app->loadFromFile(kucs::cString(config.c_str()));
    }
    /// One step of the loader; its exception (a failed step) is swallowed.
    void step() {
        try {
            (void)app->loader()->poll();
        } catch (const kstd::cAbstractException&) {
        }
    }

    kovtest::cTempDir dir;
};

TEST_F(cSplashTest, ShowsTheStepsAndFinishesWithTheFinalImage) {
    make();
    EXPECT_TRUE(component->splash().isVisible());
    EXPECT_EQ(component->raiseTime(), 800U);
    load({});
    std::vector<std::string> seen;
    const kq4apptest::cProgressWatch watch(*app, [&](const cKovAppLoader&) {
        const cMySplash& s = component->splash();
        seen.push_back(s.stepWord().toStdString() + "|" + s.objectWord().toStdString() + "|" +
                       s.moduleText().toStdString() + "|" + std::to_string(s.progress()));
    });
    for (int i = 0; i < 20 && component->splash().moduleText() != "Finished."; ++i)
        step();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "Preconfiguring|application|application|0");
    EXPECT_EQ(seen.back(), "||Finished.|100");

    EXPECT_TRUE(component->splash().showsFinalImage());
    EXPECT_EQ(component->splash().image().size(), QSize(340, 240));
}

TEST_F(cSplashTest, AFailedStepHidesItAndRetryShowsItAgain) {
    make();
    load({{"Component", "NoSuchComponentLibrary", "missing", "", ""}});
    step();
    ASSERT_TRUE(app->loader()->isError());
    EXPECT_FALSE(component->splash().isVisible());
    EXPECT_EQ(component->splash().stepWord().toStdString(), "Loading");
    EXPECT_EQ(component->splash().moduleText().toStdString(), "NoSuchComponentLibrary");
    app->retryInitializationStep();
    step(); // fails again: hidden again
    EXPECT_FALSE(component->splash().isVisible());
    app->skipInitializationStep();
    // The passages over the failed step and to the next state report nothing.
    for (int i = 0; i < 10 && component->splash().stepWord() == "Loading"; ++i)
        step();
    EXPECT_NE(component->splash().stepWord().toStdString(), "Loading");
    EXPECT_FALSE(app->loader()->isError());
    EXPECT_TRUE(component->splash().isVisible());
}

TEST_F(cSplashTest, RemovesItselfAfterTheRaiseTime) {
    struct cCase {
        bool parameter;
        std::uint32_t raise;
    } const cases[] = {{false, 800}, {true, 50}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.raise);
        tByteArray parameters;
        if (c.parameter) {
            ksa::cSerializeBinary s;
            s.setPreferNoLabels(false);
            s.newLabel("RaiseTime").store(static_cast<unsigned int>(c.raise));
            s.swapData(parameters);
        }
        make(c.parameter ? &parameters : nullptr);
        EXPECT_EQ(component->raiseTime(), c.raise);
        load({});
        QElapsedTimer clock;
        while (app->loader() && app->loader()->state() != cKovAppLoader::Finished)
            step();
        clock.start();
        EXPECT_FALSE(component->toRemove());
        ASSERT_TRUE(QTest::qWaitFor([&] { return component->toRemove(); }, 30000));
        EXPECT_GE(clock.elapsed(), static_cast<qint64>(c.raise));
        component.reset();
        frame = ksa::cReferenceFrame();
        app.reset();
        app = std::make_unique<kq4apptest::cTestApp>();
    }
}

TEST_F(cSplashTest, ProgressFiftyDrawsARedBarAHundredPixelsWide) {
    make();
    cMySplash& splash = component->splash();
    for (const int percent : {0, 50, 100}) {
        SCOPED_TRACE(percent);
        splash.setProgress(percent, "Loading", "component", "lib");
        const QImage picture = splash.grab().toImage();
        ASSERT_EQ(picture.size(), QSize(340, 240));
        int red = 0;
        for (int x = 0; x < picture.width(); ++x)
            red += picture.pixelColor(x, 188) == QColor(255, 0, 0) ? 1 : 0;
        EXPECT_EQ(red, percent * 2);
        if (percent > 0) {
            EXPECT_EQ(picture.pixelColor(120, 188), QColor(255, 0, 0));
        }
        EXPECT_EQ(picture.pixelColor(119, 188), QColor(180, 180, 180));
    }
}

} // namespace
