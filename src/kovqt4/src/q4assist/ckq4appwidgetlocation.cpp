// The place of a form widget: service and service parameter.
#include "kovqt4/src/q4assist/ckq4appwidgetlocation.h"

cKQ4AppWidgetLocation::cKQ4AppWidgetLocation(const kstd::cAsciiString& service,
                                             const kstd::cAsciiString& serviceParam)
    : mService(service), mServiceParam(serviceParam) {}

bool cKQ4AppWidgetLocation::operator==(const cKQ4AppWidgetLocation& other) const {
    return mService == other.mService && mServiceParam == other.mServiceParam;
}
