// cPIDBGMessageView: the debug loop-back of the message view. Linked behind the platform's
// debug output, it turns every debug line into a record of the view and passes all output
// on to where it went before.
#pragma once

#include "kov_core/pi/cabstractout.h"
#include "kov_core/std/casciistring.h"

#include <QPointer>
#include <memory>

namespace kpi {
class cDebugStdErr;
}
namespace kucs {
class cLIMessage;
class cString;
} // namespace kucs

namespace kq4msgpane {

class cMessageViewWidget;

/// Borrows the debug stream and watches the view (a record for a view that is gone is
/// dropped). Owns its line buffer and, when nothing was linked behind the stream before, a
/// standard-error stream of its own that keeps writing what the stream wrote. Records go to
/// the view directly, not through the logger component. Lines written while a record is
/// being added (by the view itself) are passed on but not looped back. Runs under the debug
/// stream's lock; main thread only.
class cPIDBGMessageView : public kpi::cAbstractOut {
public:
    /// Links itself behind stream, remembering what was linked there.
    cPIDBGMessageView(cMessageViewWidget* view, kpi::cDebugStdErr& stream);
    cPIDBGMessageView(const cPIDBGMessageView&) = delete;
    cPIDBGMessageView& operator=(const cPIDBGMessageView&) = delete;
    /// Links back what was linked behind the stream before, when the stream still hands its
    /// output to this object.
    ~cPIDBGMessageView() override;

    using kpi::cAbstractOut::operator<<;

    /// Collects c; at "\n" the line becomes a record ("error" when it holds "xception",
    /// else "debug"), tagged with the debug message's file and line when there is one.
    void printChar(char c) override;
    /// The indent marker: an "errorIndent" record.
    kpi::cAbstractOut& operator<<(const indent& tag) override;
    /// The unindent marker: an "errorUnindent" record.
    kpi::cAbstractOut& operator<<(const unindent& tag) override;
    /// The whole text at once to the next stream, then collected as by printChar.
    kpi::cAbstractOut& operator<<(const char* text) override;
    kpi::cAbstractOut& debugMessage(const char* file, unsigned int line) override;
    kpi::cAbstractOut& operator<<(const clearDebugMessage& tag) override;
    void flush() override;

private:
    void collect(char c);
    void sendLine();
    void send(const char* kind, const kucs::cLIMessage& message, const kucs::cString& file,
              unsigned int line);

    QPointer<cMessageViewWidget> mpView;
    kpi::cDebugStdErr& mStream;
    kpi::cAbstractOut* mpPrevious;
    std::unique_ptr<kpi::cDebugStdErr> mpEcho;
    kpi::cAbstractOut* mpNext;
    kstd::cAsciiString mLine;
    bool mSending = false;
};

} // namespace kq4msgpane
