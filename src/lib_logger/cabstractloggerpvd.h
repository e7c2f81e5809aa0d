// cAbstractLoggerPvd: the provider side of "Logger-Interface", the interface over which log
// records travel from the logger component to the components that show or store them.
#pragma once

#include "kov_core/kcs/cabstractinterface.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tsignal.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

/// Owns the signal sigLogMessage (published under that name), which carries one record:
/// source, kind, message, file name, line and colour. Emitting it with no slot connected
/// does nothing. Interface type 1 of "Logger-Interface". Line and colour travel as plain
/// piUInt32 values, as the consumer's slot takes them: a connection by name compares the
/// type names exactly. Main work queue only.
class cAbstractLoggerPvd : public kcs::cAbstractInterface {
public:
    krmi::signal6<piVoid, const kucs::cString&, const kucs::cString&, const kucs::cLIMessage&,
                  const kucs::cString&, unsigned int, unsigned int>
        sigLogMessage;

    cAbstractLoggerPvd();
    ~cAbstractLoggerPvd() override;

    /// Nothing: consumers connect themselves.
    void connect(kcs::cAbstractInterface& other) override;
    /// Nothing.
    void disconnect() override;

    /// Type 1 (provider), "Logger-Interface", version 1.
    [[nodiscard]] static kcs::cInterfaceDesc describeLoggerInterface();
};
