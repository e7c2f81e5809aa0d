// cKQ4KMVAbstractMVIPropertiesWidget: the base of a property editor for one kind of form
// element, as a view plug-in may offer it to the form designer.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"

#include <QWidget>

class cKQ4KMVDataViewMgr;

namespace kmva {
class cDVAbstractStdDMViewProperties;
}

/// A QWidget without a meta-object of its own. sigPropertiesChanged (invocation behaviour 1:
/// emitted without a slot it does nothing) tells the designer that the user edited a value.
/// The manager given at construction is not kept.
class cKQ4KMVAbstractMVIPropertiesWidget : public QWidget {
public:
    /// The user changed a value shown by the editor.
    krmi::localSignal0<piVoid> sigPropertiesChanged;

    /// A child of parent without window flags.
    cKQ4KMVAbstractMVIPropertiesWidget(QWidget* parent, cKQ4KMVDataViewMgr& mgr);
    cKQ4KMVAbstractMVIPropertiesWidget(const cKQ4KMVAbstractMVIPropertiesWidget&) = delete;
    cKQ4KMVAbstractMVIPropertiesWidget&
    operator=(const cKQ4KMVAbstractMVIPropertiesWidget&) = delete;
    ~cKQ4KMVAbstractMVIPropertiesWidget() override;

    /// Shows the values of properties (a set of the editor's element kind).
    virtual void showProperties(const kmva::cDVAbstractStdDMViewProperties& properties) = 0;
    /// Writes the values the user edited into properties.
    virtual void applyProperties(kmva::cDVAbstractStdDMViewProperties& properties) const = 0;
    /// Whether a value was edited since the last showProperties.
    [[nodiscard]] virtual bool isModified() const = 0;
    /// Shows the values of the last showProperties again.
    virtual void revertProperties() = 0;
};
