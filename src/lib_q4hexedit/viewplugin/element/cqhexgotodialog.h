// cQHexGotoDialog: the hex view's dialog "Go to address": a cell number typed in hex, checked
// against the view's range before the dialog closes.
#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;

namespace kucs {
class cLILocale;
}

/// A modal dialog with the address field (hex digits, an optional "0x"), a line for the
/// refusal and the buttons Go (default) and Cancel; Escape cancels. Go accepts only a cell in
/// 0 .. lastCell, else it says so in the dialog and keeps it open. Texts are translated
/// through the locale, which must outlive the dialog. Main thread only.
class cQHexGotoDialog : public QDialog {
public:
    /// The field shows current; it is wide enough for every cell up to lastCell. A refusal
    /// names the buffer's range when wholeBuffer, else the range the view shows.
    cQHexGotoDialog(QWidget* parent, const kucs::cLILocale& locale, std::uint64_t current,
                    std::uint64_t lastCell, bool wholeBuffer = true);

    /// The cell typed, valid once the dialog was accepted.
    [[nodiscard]] std::uint64_t cell() const noexcept { return mCell; }

    /// Takes the field's cell when it lies in the range; else shows why and stays open.
    void accept() override;

private:
    const kucs::cLILocale& mLocale;
    std::uint64_t mLastCell;
    bool mbWholeBuffer;
    std::uint64_t mCell = 0;
    QLineEdit* mpField;
    QLabel* mpRefusal;
};
