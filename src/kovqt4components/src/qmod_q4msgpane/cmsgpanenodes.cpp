// The nodes of the message view's data model.
#include "kovqt4components/src/qmod_q4msgpane/cmsgpanenodes.h"

#include "mva2/kov_mva/model/cdmdatamodel.h"

namespace kq4msgpane {

cMsgPaneNodes::cMsgPaneNodes()
    : clear("clear"), restoreDefaults("default"), loglevelMessageOn("loglevelMessageOn", true),
      loglevelWarningOn("loglevelWarningOn", true), loglevelErrorOn("loglevelErrorOn", true),
      loglevelDevelErrorOn("loglevelDevelErrorOn", false),
      loglevelDebugOn("loglevelDebugOn", false), loglevelInvisibleOn("loglevelInvisibleOn", false),
      showTimestamp("showTimestamp", false), showCount("showCount", false),
      showTargetTimestamp("showTargetTimestamp", false), showFilename("showFilename", false),
      showLineNumber("showLineNumber", false), showLoglevel("showLoglevel", false),
      showIndentLevel("showIndentLevel", false), showLogSource("showLogSource", false),
      msgIconsOn("msgIconsOn", true), policyTreeExpanded("policyTreeExpanded", true),
      policyMaxMsgNumber("policyMaxMsgNumber", 50),
      policyMaxIndentLevel("policyMaxIndentLevel", 30), boLoopBackPIDBG("boLoopBackPIDBG", false) {}

cMsgPaneNodes::~cMsgPaneNodes() = default;

void cMsgPaneNodes::addTo(kmva::cDMDataModel& model) {
    model.addNode(clear);
    model.addNode(restoreDefaults);
    for (tBoolNode* node :
         {&loglevelMessageOn, &loglevelWarningOn, &loglevelErrorOn, &loglevelDevelErrorOn,
          &loglevelDebugOn, &loglevelInvisibleOn, &showTimestamp, &showCount, &showTargetTimestamp,
          &showFilename, &showLineNumber, &showLoglevel, &showIndentLevel, &showLogSource,
          &msgIconsOn, &policyTreeExpanded})
        model.addNode(*node);
    model.addNode(policyMaxMsgNumber);
    model.addNode(policyMaxIndentLevel);
    model.addNode(boLoopBackPIDBG);
}

} // namespace kq4msgpane
