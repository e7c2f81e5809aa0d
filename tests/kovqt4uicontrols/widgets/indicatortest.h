// Helpers of the tests of the lamp, progress bar, menu, menu item and integer edit plug-ins:
// the fixture of the view plug-in tests with these plug-ins loaded too, a model "Dev" with
// the nodes they bind, and the pixels an element paints.
#pragma once

#include "viewplugintest.h"

#include <QColor>
#include <QImage>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

namespace kovviewtest {

/// The libraries of these tests, loaded beside those of viewplugintest.h.
inline const std::vector<std::string>& indicatorPlugIns() {
    static const std::vector<std::string> names = {
        "KPQtKMVLamp",           "KPQtKMVToolLamp", "KPQtKMVProgress", "KPQtKMVToolProgress",
        "KPQtKMVMenuPushButton", "KPQtKMVMenuBar",  "KPQtKMVIntField"};
    return names;
}

/// The nodes of "Root.Dev": "flag" (bool), "number" and "level" (integers), "value" and
/// "limited" (integers limited to 0..255 and 16..200), "text", "choice" and "title" (strings,
/// "choice" starting with "a"), "fire" (void) and "enabled" (bool, true).
struct cIndicatorModel {
    cIndicatorModel(kmva::cDMDataModel& parent, const char* name) : model(name, parent, nullptr) {
        value.properties().setRange(0, 255);
        limited.properties().setRange(16, 200);
        for (kmva::cAbstractNodeUI* node : std::initializer_list<kmva::cAbstractNodeUI*>{
                 &flag, &number, &level, &value, &limited, &text, &choice, &title, &fire, &enabled})
            model.addNode(*node);
    }

    kmva::cDMDataModel model;
    tBoolNode flag{"flag"};
    tIntNode number{"number"};
    tIntNode level{"level"};
    tIntNode value{"value"};
    tIntNode limited{"limited", 16};
    tStringNode text{"text"};
    tStringNode choice{"choice", kucs::cString("a")};
    tStringNode title{"title"};
    tVoidNode fire{"fire"};
    tBoolNode enabled{"enabled", true};
};

/// The view plug-in fixture with the plug-ins above and the model "Root.Dev" made.
class cIndicatorTest : public cViewPluginTest {
protected:
    cIndicatorTest() {
        for (const std::string& name : indicatorPlugIns()) {
            ksa::cReferenceFrame none;
            app.mgr.loadDataViewElement(plugInPath(name), none);
        }
        m = std::make_unique<cIndicatorModel>(root, "Dev");
    }

    std::unique_ptr<cIndicatorModel> m;
};

/// The first widget below parent whose class is className (elements in tool bars have no
/// object names), or null.
inline QWidget* elementOfClass(QObject& parent, const char* className) {
    for (QWidget* const w : parent.findChildren<QWidget*>())
        if (QByteArray(w->metaObject()->className()) == className)
            return w;
    return nullptr;
}

/// What widget paints at w x h pixels (fixed at that size, placed by its form's layout).
inline QImage paint(QWidget& widget, int w, int h) {
    widget.setFixedSize(w, h);
    QWidget* const form = widget.window();
    if (QLayout* const layout = form->layout())
        layout->activate();
    return widget.grab().toImage();
}

/// The colour of image at (x, y) as r, g, b.
inline std::string rgb(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," +
           std::to_string(c.blue());
}

} // namespace kovviewtest
