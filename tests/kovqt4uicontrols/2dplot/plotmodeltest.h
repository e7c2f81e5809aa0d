// Helpers of the plot model and plot element tests: the view plug-in fixture (main queue by
// hand, an application with the widget plug-ins and the plot plug-in loaded, "Root" and the
// argument "dev" = "Root.Dev") with typed access to nodes by path.
#pragma once

#include "../widgets/viewplugintest.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kovqt4uicontrols/src/2dplot/model/cwfmvectornode.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plottest {

using tDoubleNode = kmva::tGenericNode<double, kmva::cDRangeModelProperties>;

/// The plug-ins that the plot's forms use, and the plot plug-in.
inline const std::vector<std::string>& plotPlugIns() {
    static const std::vector<std::string> names = {"KPQtKMVMenuBar", "KPQtKMVMenuPushButton",
                                                   "KPQtKMV2dGraph"};
    return names;
}

/// The node of type N at path below model; a failed expectation (and a throw) when there is
/// none or it has another type.
template <class N> N& nodeAt(kmva::cDMDataModel& model, const char* path) {
    kmva::cAbstractNodeUI* const found =
        model.tryFindNode(kstd::cAsciiString(path), kcs::cComponentAddr(0, 0));
    N* const typed = dynamic_cast<N*>(found);
    if (!typed) {
        ADD_FAILURE() << "no node " << path << " of the expected type";
        throw std::runtime_error(path);
    }
    return *typed;
}

/// Whether model has a node at path.
inline bool hasNode(kmva::cDMDataModel& model, const char* path) {
    return model.tryFindNode(kstd::cAsciiString(path), kcs::cComponentAddr(0, 0)) != nullptr;
}

/// Whether model has a sub-model at path.
inline bool hasModel(kmva::cDMDataModel& model, const char* path) {
    return model.tryFindModel(kstd::cAsciiString(path), kcs::cComponentAddr(0, 0)) != nullptr;
}

/// The names of model's nodes, in order.
inline std::vector<std::string> nodeNames(const kmva::cDMDataModel& model) {
    std::vector<std::string> names;
    for (const kmva::cAbstractNodeUI* node : model.lstNodes())
        names.emplace_back(node->name().c_str());
    return names;
}

/// The names of model's sub-models, in order.
inline std::vector<std::string> modelNames(const kmva::cDMDataModel& model) {
    std::vector<std::string> names;
    for (const kmva::cDMDataModel* sub : model.lstModels())
        names.emplace_back(sub->name().c_str());
    return names;
}

/// The view plug-in fixture with the plot plug-ins loaded too.
class cPlotTest : public kovviewtest::cViewPluginTest {
protected:
    cPlotTest() {
        for (const std::string& name : plotPlugIns()) {
            ksa::cReferenceFrame none;
            app.mgr.loadDataViewElement(kovviewtest::plugInPath(name), none);
        }
    }

    /// Writes value into the node of type N at path below model.
    template <class N, class V>
    static void write(kmva::cDMDataModel& model, const char* path, const V& value) {
        nodeAt<N>(model, path) = value;
    }
    static void fire(kmva::cDMDataModel& model, const char* path) {
        nodeAt<kovviewtest::tVoidNode>(model, path) = piVoid();
    }
    static void text(kmva::cDMDataModel& model, const char* path, const char* value) {
        nodeAt<kovviewtest::tStringNode>(model, path) = kucs::cString(value);
    }
    static void number(kmva::cDMDataModel& model, const char* path, double value) {
        nodeAt<tDoubleNode>(model, path) = value;
    }
};

} // namespace plottest
