// The debug loop-back of the message view: debug lines become records of the view.
#include "kovqt4components/src/qmod_q4msgpane/cpidbgmessageview.h"

#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4components/src/qmod_q4msgpane/cmessageviewwidget.h"

#include <cstring>

namespace kq4msgpane {

cPIDBGMessageView::cPIDBGMessageView(cMessageViewWidget* view, kpi::cDebugStdErr& stream)
    : mpView(view), mStream(stream), mpPrevious(stream.linked()) {
    if (!mpPrevious)
        mpEcho = std::make_unique<kpi::cDebugStdErr>();
    mpNext = mpPrevious ? mpPrevious : mpEcho.get();
    stream.link(this);
}

cPIDBGMessageView::~cPIDBGMessageView() {
    if (mStream.linked() == this)
        mStream.link(mpPrevious);
}

kpi::cAbstractOut& cPIDBGMessageView::debugMessage(const char* file, unsigned int line) {
    mpNext->debugMessage(file, line);
    return cAbstractOut::debugMessage(file, line);
}

kpi::cAbstractOut& cPIDBGMessageView::operator<<(const clearDebugMessage& tag) {
    *mpNext << tag;
    return cAbstractOut::operator<<(tag);
}

void cPIDBGMessageView::flush() { mpNext->flush(); }

void cPIDBGMessageView::printChar(char c) {
    mpNext->printChar(c);
    collect(c);
}

kpi::cAbstractOut& cPIDBGMessageView::operator<<(const char* text) {
    if (!text)
        return *this;
    *mpNext << text;
    for (const char* p = text; *p; ++p)
        collect(*p);
    return *this;
}

kpi::cAbstractOut& cPIDBGMessageView::operator<<(const indent& tag) {
    *mpNext << tag;
    cAbstractOut::operator<<(tag);
    send("errorIndent", kucs::cLIMessage() << "$KTR$", kucs::cString(), 0);
    return *this;
}

kpi::cAbstractOut& cPIDBGMessageView::operator<<(const unindent& tag) {
    *mpNext << tag;
    cAbstractOut::operator<<(tag);
    send("errorUnindent", kucs::cLIMessage() << "$KTR$", kucs::cString(), 0);
    return *this;
}

void cPIDBGMessageView::collect(char c) {
    // What the view writes while it adds a record is not looped back.
    if (mSending)
        return;
    if (c != '\n') {
        mLine += c;
        return;
    }
    sendLine();
}

void cPIDBGMessageView::sendLine() {
    kstd::cAsciiString text;
    for (unsigned int i = 0; i < mLine.length(); ++i) {
        if (mLine[i] != '\r')
            text += mLine[i];
    }
    mLine.clear();
    const char* const file = debugFileName();
    kucs::cString fileName;
    unsigned int line = 0;
    if (file && *file) {
        fileName = kucs::cString(file);
        line = debugFileLine();
        const char* base = std::strrchr(file, '/');
        base = base ? base + 1 : file;
        kstd::cAsciiString tagged = kucs::cString(base).ascii('?');
        tagged += ":";
        tagged.addUNum(line);
        tagged += ": ";
        tagged += text;
        text.swap(tagged);
    }
    const bool error = std::strstr(text.c_str(), "xception") != nullptr;
    send(error ? "error" : "debug", kucs::cLIMessage() << "$KTR$%msg%" << text, fileName, line);
}

void cPIDBGMessageView::send(const char* kind, const kucs::cLIMessage& message,
                             const kucs::cString& file, unsigned int line) {
    if (mSending || !mpView)
        return;
    mSending = true;
    try {
        mpView->sltLogMessage(kucs::cString("UI"), kucs::cString(kind), message, file, line, 0);
    } catch (const kstd::cAbstractException&) {
        // Debug output never fails its writer; the record is lost, the line was passed on.
        *mpNext << "cPIDBGMessageView: the view refused a debug line\n";
    }
    mSending = false;
}

} // namespace kq4msgpane
