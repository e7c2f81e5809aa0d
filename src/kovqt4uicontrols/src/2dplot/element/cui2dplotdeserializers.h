// cUi2dPlotContextDeserializer and cUi2dPlotScaleDeserializer: the readers of the plot
// element's stored context menu and scale dialog.
#pragma once

#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cconstcstringref.h"

/// A binary deserializer over the stored context menu (read in place, never copied), set to
/// its start.
class cUi2dPlotContextDeserializer : public ksa::cDeserializeBinary {
public:
    cUi2dPlotContextDeserializer();

private:
    kstd::cConstCStringRef mForm;
};

/// A binary deserializer over the stored scale dialog (read in place, never copied), set to
/// its start.
class cUi2dPlotScaleDeserializer : public ksa::cDeserializeBinary {
public:
    cUi2dPlotScaleDeserializer();

private:
    kstd::cConstCStringRef mForm;
};
