// The answer to a modal file dialog of the form editor under Xvfb: the dialog runs its own
// loop, so the answer is typed from a timer of that loop.
#pragma once

#include "../../gui/guitest.h"

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace kovformeditortest {

/// Types file and Return into the next modal dialog that shows, once.
class cFileAnswer {
public:
    explicit cFileAnswer(const QString& file) {
        mTimer.setInterval(50);
        QObject::connect(&mTimer, &QTimer::timeout, [this, file] {
            QWidget* const dialog = QApplication::activeModalWidget();
            if (done || dialog == nullptr || !dialog->isVisible())
                return;
            done = true;
            mTimer.stop();
            const QString id = QString::number(dialog->winId());
            EXPECT_TRUE(kovqttest::runXdotool({"windowfocus", "--sync", id}));
            EXPECT_TRUE(kovqttest::runXdotool({"key", "ctrl+a"}));
            EXPECT_TRUE(kovqttest::runXdotool({"type", "--delay", "20", file}));
            EXPECT_TRUE(kovqttest::runXdotool({"key", "Return"}));
        });
        mTimer.start();
    }
    /// The answer was typed.
    bool done = false;

private:
    QTimer mTimer;
};

} // namespace kovformeditortest
