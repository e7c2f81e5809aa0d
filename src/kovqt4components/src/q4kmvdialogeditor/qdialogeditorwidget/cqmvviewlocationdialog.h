// cQMVViewLocationDialog: the view location dialog of the form designer. It shows the model
// descriptor of one model property of the current element as "parameter.path" and reports
// the location the user types (or picks in the model menu) to the editor.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/uiviewlocationdlgsetup.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"

#include <QWidget>

namespace kmva {
class cDVAbstractDataViewMgr;
class cDVDataViewArgList;
} // namespace kmva

/// One dialog, owned by its Qt parent; borrows the data-view manager and the argument list,
/// which must outlive it. The key and the location are the last ones set from outside; the
/// text field may differ while the user types. The dialog never stores a location it
/// reports: the editor applies it and shows it back through setLocation. Main thread only.
class cQMVViewLocationDialog : public QWidget, public krmi::cConnectable {
    Q_OBJECT

public:
    using tSigLocationChanged =
        krmi::localSignal2<piVoid, const kstd::cAsciiString&, const kmva::cDMDataModelDescriptor&>;

    /// A location for the property key (key, descriptor). Emitted without a slot it throws
    /// the unconnected-signal exception.
    tSigLocationChanged sigLocationChanged;
    /// Emitted right after every sigLocationChanged, so that the form parameter list can
    /// refresh; allowed without a slot.
    krmi::localSignal0<piVoid> sigChanged;

    /// Builds the controls on parent (may be null); Set and Return in the field apply the
    /// typed text (uiApplyCustomSettings).
    cQMVViewLocationDialog(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                           kmva::cDVDataViewArgList& args);
    cQMVViewLocationDialog(const cQMVViewLocationDialog&) = delete;
    cQMVViewLocationDialog& operator=(const cQMVViewLocationDialog&) = delete;
    ~cQMVViewLocationDialog() override;

    /// Stores key and the descriptor (parameter, element), emits sigLocationChanged (and
    /// sigChanged) unless setLocation runs, and shows "parameter.element" (empty when both
    /// are empty). The model menu's location signal is connected here.
    piVoid sltSetLocation(const kstd::cAsciiString& key, const kstd::cAsciiString& parameter,
                          const kstd::cAsciiString& element);
    /// Shows key and descriptor as sltSetLocation does, without reporting them.
    void setLocation(const kstd::cAsciiString& key, const kmva::cDMDataModelDescriptor& desc);

    /// The argument list given at construction (the model menu's form parameters).
    [[nodiscard]] kmva::cDVDataViewArgList& argList() const noexcept { return mArgs; }
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& dataViewMgr() const noexcept { return mMgr; }
    /// The property key and the location last set from outside.
    [[nodiscard]] const kstd::cAsciiString& key() const noexcept { return mKey; }
    [[nodiscard]] const kmva::cDMDataModelDescriptor& location() const noexcept {
        return mLocation;
    }

private Q_SLOTS:
    /// Checks the typed text (ASCII, "?" for other characters) and reports it with the key:
    /// an empty text as the empty descriptor; a text without parameter or without path is
    /// refused with a warning and nothing is reported.
    void uiApplyCustomSettings();

private:
    /// The modal warning "Form designer" with text and the syntax hint, button Discard.
    void warn(const char* text);

    uiViewLocationDlgSetup mUi;
    kmva::cDVAbstractDataViewMgr& mMgr;
    kmva::cDVDataViewArgList& mArgs;
    kmva::cDMDataModelDescriptor mLocation;
    /// Above 0 while setLocation runs: nothing is reported.
    int mUpdateGuard = 0;
    kstd::cAsciiString mKey;
};
