// cQLinearDockInsertElementWidget: the linear dock: a named area of a dialog form into which
// dialog forms are inserted at run time, one after the other in a row or a column.
#pragma once

#include "kov_core/io/csearchpaths.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "mva2/kov_mva/view/cdvabstractviewpropertywatch.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QBoxLayout;
class cKQ4AppWidget;
class cKQ4BasicWidgetProperties;
class cKQ4KMVDataViewMgr;

namespace kcs {
class cAbstractComponent;
}
namespace kmva {
class cDVFormBase;
class cDVStdDockViewProperties;
} // namespace kmva
namespace ksa {
class cAbstractDeserializer;
}
namespace kucs {
class cLILocale;
}

/// Bases in the frame's order: QWidget, the connectable, the property watch (no element
/// view). Its pages are Qt children of the dock, added and never removed by it; each has a
/// handle that does not own it (handed out as the deploy result) and reads empty once the
/// page is deleted. Owns copies of the argument list and the search paths and its widget
/// properties; borrows the dialog root and the manager. Name, orientation and
/// "ApplicationWide" are fixed at construction. Main thread only.
class cQLinearDockInsertElementWidget : public QWidget,
                                        public krmi::cConnectable,
                                        public kmva::cDVAbstractViewPropertyWatch {
    Q_OBJECT

public:
    cQLinearDockInsertElementWidget(QWidget* parent, cKQ4AppWidget& dialogRoot,
                                    kucs::cLILocale& locale,
                                    const kmva::cDVStdDockViewProperties& properties,
                                    kmva::cDVDataViewArgList& args, cKQ4KMVDataViewMgr& mgr,
                                    const kio::cSearchPaths& paths);
    /// Disconnects, then deletes the pages that still exist.
    ~cQLinearDockInsertElementWidget() override;

    /// The pages in the order they came; a deleted page reads null.
    [[nodiscard]] std::vector<cKQ4AppWidget*> pages() const;

    /// The dialog root's deploy request: a dialog form deployed at the dock's name becomes
    /// a page (built into the dialog root's form); the result receives it. Other places and
    /// other form types are left alone.
    piVoid sltDeployForm(ksa::cAbstractDeserializer& form,
                         kstd::tSharedObject<kmva::cDVFormBase>& result,
                         const kstd::cAsciiString& place, kucs::cLILocale& locale,
                         kmva::cDVDataViewArgList& args, const kio::cSearchPaths* paths, bool show);
    /// The binding's find-widget request (only with "ApplicationWide"): at the dock's name an
    /// empty page, which the result receives, whatever an earlier dock answered.
    piVoid sltFindWidget(kcs::cAbstractComponent* component, const kstd::cAsciiString& name,
                         kstd::tSharedObject<cKQ4AppWidget>& result);

protected:
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

private:
    struct cPage {
        QPointer<cKQ4AppWidget> widget;
        kstd::tSharedObject<cKQ4AppWidget> handle;
    };

    /// The dialog root closes with code: each page that exists is asked to close with it.
    piVoid sltCloseRequested(unsigned int code);
    /// Appends page to the layout and the page list; returns its handle.
    const kstd::tSharedObject<cKQ4AppWidget>& addPage(cKQ4AppWidget& page);

    cKQ4AppWidget& mDialogRoot;
    cKQ4KMVDataViewMgr& mMgr;
    kmva::cDVDataViewArgList mArgs;
    kio::cSearchPaths mPaths;
    kstd::cAsciiString mName;
    QBoxLayout* mpLayout = nullptr;
    std::vector<cPage> mPages;
    kstd::tAutoPtr<cKQ4BasicWidgetProperties> mpWidgetProperties;
};
