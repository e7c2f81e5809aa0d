// cQGroupBoxElementView: the element widget of the group box, a titled container that a
// bool node makes checkable and a bool or void node enables.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"

#include <QGroupBox>

namespace kmva {
class cDVStdGroupBoxProperties;
}

/// Bases in the frame's order: QGroupBox, the element view, the property watch. Borrows the
/// manager and the locale; owns its "Label" holder. The form builder places the child
/// elements inside it. Enabled without a node and as the bound node's enabled flag says;
/// checkable (and checked as the node) for a bool node, whose value the check box writes.
/// Main thread only.
class cQGroupBoxElementView : public QGroupBox, public cKQ4ElementView {
    Q_OBJECT

public:
    /// Builds the element and binds its node: "piVoid" or "piBool"; a node of another type
    /// raises kstd::cRuntimeException "Node type "<type>" not supported for groupbox!
    /// Supported types are bool and void!".
    cQGroupBoxElementView(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                          kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                          const kio::cSearchPaths& paths,
                          const kmva::cDVStdGroupBoxProperties& properties);
    ~cQGroupBoxElementView() override;

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    /// "Label": the title again.
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    /// The check box of the title: its state into the bool node, submitted later.
    void uiCbToggled(bool checked);

private:
    /// The title: "Label" translated.
    piVoid sltTitle();

    cKQ4PropertyValue<kucs::cString> mLabel;
};
