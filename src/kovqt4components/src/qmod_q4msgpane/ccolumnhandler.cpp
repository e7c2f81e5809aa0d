// The shown column types of the message view.
#include "kovqt4components/src/qmod_q4msgpane/ccolumnhandler.h"

#include "kov_core/std/casciistring.h"

namespace kq4msgpane {

cColumnHandler::cColumnHandler() { mTypes.push_back(ctMessage); }

const char* cColumnHandler::headerKey(eColumnType type) noexcept {
    switch (type) {
    case ctMessage:
        return "$KTR$Messages";
    case ctLogLevel:
    case ctLogLevelIcon:
    case ctLogLevelTextIcon:
        return "$KTR$Log Level";
    case ctTimestamp:
        return "$KTR$Timestamp";
    case ctTargetTimestamp:
        return "$KTR$VORTA Timestamp";
    case ctLineNumber:
        return "$KTR$Line number";
    case ctFile:
        return "$KTR$File";
    case ctCount:
        return "$KTR$Count";
    case ctIndentLevel:
        return "$KTR$Indent Level";
    case ctLogSource:
        return "$KTR$Log Source";
    default:
        return "$KTR$Unknown column";
    }
}

kstd::cAsciiString cColumnHandler::columnName(eColumnType type) {
    // Past the "$KTR$" marker.
    return kstd::cAsciiString(headerKey(type) + 5);
}

int cColumnHandler::columnOf(eColumnType type) const noexcept {
    for (unsigned int i = 0; i < mTypes.size(); ++i) {
        if (mTypes[i] == type)
            return static_cast<int>(i);
    }
    return -1;
}

bool cColumnHandler::add(eColumnType type) {
    if (columnOf(type) >= 0)
        return false;
    mTypes.push_back(type);
    return true;
}

bool cColumnHandler::remove(eColumnType type) {
    const int column = columnOf(type);
    if (type == ctMessage || column < 0)
        return false;
    mTypes.remove(static_cast<unsigned int>(column), kstd::tVector<eColumnType>::DontNotify);
    return true;
}

} // namespace kq4msgpane
