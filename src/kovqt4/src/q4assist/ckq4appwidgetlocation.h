// cKQ4AppWidgetLocation: names a place for a form widget as a service and a parameter of
// that service.
#pragma once

#include "kov_core/std/casciistring.h"

/// A value of two 8-bit strings; copyable.
class cKQ4AppWidgetLocation {
public:
    cKQ4AppWidgetLocation(const kstd::cAsciiString& service,
                          const kstd::cAsciiString& serviceParam);

    [[nodiscard]] const kstd::cAsciiString& service() const noexcept { return mService; }
    [[nodiscard]] const kstd::cAsciiString& serviceParam() const noexcept { return mServiceParam; }
    /// Both strings equal (exact comparison).
    [[nodiscard]] bool operator==(const cKQ4AppWidgetLocation& other) const;

private:
    kstd::cAsciiString mService;
    kstd::cAsciiString mServiceParam;
};
