// cAbstractLoggerMgr: the consumer side of "Logger-Interface"; every component that shows
// or stores log records derives from it.
#pragma once

#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

/// Publishes the slot "sltLogMessage", whose calls (local or by name) reach the virtual
/// sltLogMessage of the consumer. Interface type 0 of "Logger-Interface". Main work queue
/// only.
class cAbstractLoggerMgr : public kcs::cAbstractInterface {
public:
    cAbstractLoggerMgr();
    ~cAbstractLoggerMgr() override;

    /// Connects the provider's signal "sigLogMessage" to this object's slot, resolved now
    /// and appended behind earlier connections; connecting twice delivers every record
    /// twice. A provider without that signal: the framework's lookup error, nothing
    /// connected.
    void connect(kcs::cAbstractInterface& provider) override;
    /// Nothing: a connection ends with its signal or with this object.
    void disconnect() override;

    /// One record: source, kind (one of the 16 log kinds), message, file, line, colour.
    virtual piVoid sltLogMessage(const kucs::cString& sLogSource, const kucs::cString& rsModelNode,
                                 const kucs::cLIMessage& rliMsg, const kucs::cString& rsFilename,
                                 unsigned int iLineNumber, unsigned int colorRGB) = 0;

    /// Type 0 (consumer), "Logger-Interface", version 1.
    [[nodiscard]] static kcs::cInterfaceDesc describeLoggerInterface();
};
