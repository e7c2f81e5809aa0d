// An application binding without places: no component offers a menu, widget or tool bar;
// a locale and the two place signals. Shared by the form tests, benchmarks and fuzz targets.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/cq4kmvabstractappbinding.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace kovformtest {

class cNullAppBinding : public cQ4KMVAbstractAppBinding {
public:
    kstd::tSharedObject<QMenuBar> abFindMenu(kcs::cAbstractComponent*,
                                             const kstd::cAsciiString&) override {
        return {};
    }
    kstd::tSharedObject<QMenu> abFindParentMenu(kcs::cAbstractComponent*,
                                                const kstd::cAsciiString&) override {
        return {};
    }
    kstd::tSharedObject<cKQ4AppWidget> abFindWidget(kcs::cAbstractComponent*,
                                                    const kstd::cAsciiString&) override {
        return {};
    }
    bool abDeployToolBar(const kstd::cAsciiString&, QToolBar*) override { return false; }
    tSigFindWidget& abSigFindWidget() override { return findWidget; }
    tSigFindMenu& abSigFindMenu() override { return findMenu; }

    kucs::cLILocale locale;
    tSigFindWidget findWidget;
    tSigFindMenu findMenu;
};

} // namespace kovformtest
