// cKQ4Signal2Signal: the bridge from a parameterless Qt signal to a framework signal, by
// which Qt signals reach krmi slots.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"

#include <QObject>

/// Connect a Qt signal to the Qt slot changed() and krmi slot calls to sigChanged: each
/// emission of the Qt signal then emits sigChanged once, before it returns. Owned by its Qt
/// parent when it has one. Main thread only.
class cKQ4Signal2Signal : public QObject {
    Q_OBJECT

public:
    /// sigChanged without slot calls; emitting it without one does nothing.
    explicit cKQ4Signal2Signal(QObject* parent = nullptr);
    ~cKQ4Signal2Signal() override;

    /// Emitted by changed(); connect to it directly.
    krmi::localSignal0<piVoid> sigChanged;

public Q_SLOTS:
    /// Emits sigChanged. An exception of its slot calls goes to the application's exception
    /// handler (cKQ4ExceptionHandler), never through Qt's frames.
    void changed();
};
