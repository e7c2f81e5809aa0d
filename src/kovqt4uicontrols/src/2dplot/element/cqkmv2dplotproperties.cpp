// The 2D plot view property set.
#include "kovqt4uicontrols/src/2dplot/element/cqkmv2dplotproperties.h"

#include "kov_core/std/cabstractexception.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

namespace kmva {

cQKMV2dPlotProperties::cQKMV2dPlotProperties()
    : mModelPath(1, "modelPath", "Model", "string",
                 "Contains a model path (argument.path[.subpaths]) where 2dPlot deploys it's "
                 "private models.",
                 "") {}

cQKMV2dPlotProperties::cQKMV2dPlotProperties(const cQKMV2dPlotProperties& other) = default;
cQKMV2dPlotProperties&
cQKMV2dPlotProperties::operator=(const cQKMV2dPlotProperties& other) = default;
cQKMV2dPlotProperties::~cQKMV2dPlotProperties() = default;

kstd::cAsciiString cQKMV2dPlotProperties::typeName() const { return "plot2d"; }

void cQKMV2dPlotProperties::load(ksa::cAbstractDeserializer& d) {
    try {
        mModelPath.tryLoad(d);
        cDVStdWidgetViewProperties::load(d);
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwViewDeserializationError(e, "2dPlot");
    }
}

void cQKMV2dPlotProperties::addProperties() {
    clearProperties();
    addProperty(mModelPath);
    cDVStdWidgetViewProperties::addProperties();
}

} // namespace kmva
