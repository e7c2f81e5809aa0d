// cDataViewEditorWidget: frames the hex content widget with scroll bars, blinks its cursor and
// turns keys into cursor moves, buffer edits and their undo and redo.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "lib_q4hexedit/chexedithistory.h"

#include <QWidget>
#include <cstdint>

class QScrollBar;
class QTimer;
class cAbstractVM;
class cDataViewContentWidget;

/// The content widget with a vertical (rows) and a horizontal (cells within a row) scroll bar
/// beside and below it. Owns its children. While read-only, typed characters, Backspace and
/// Delete change nothing; navigation still works. Ctrl+Z undoes the edits typed here (the
/// characters, Backspace and Delete), Ctrl+Y and Ctrl+Shift+Z redo them; the history goes
/// with the buffer and with any change of its data from elsewhere (a load, a script).
class cDataViewEditorWidget : public QWidget, public krmi::cConnectable {
    Q_OBJECT
public:
    explicit cDataViewEditorWidget(QWidget* parent = nullptr);
    ~cDataViewEditorWidget() override;

    void setReadOnly(bool readOnly) noexcept { mbReadOnly = readOnly; }
    [[nodiscard]] bool isReadOnly() const noexcept { return mbReadOnly; }
    [[nodiscard]] cDataViewContentWidget& contentWidget() const noexcept { return *mpContent; }
    [[nodiscard]] QScrollBar& rowScrollBar() const noexcept { return *mpRows; }
    [[nodiscard]] QScrollBar& columnScrollBar() const noexcept { return *mpColumns; }
    [[nodiscard]] const cHexEditHistory& history() const noexcept { return mHistory; }

public Q_SLOTS:
    void sltColScrollerChanged(int value);
    void sltRowScrollerChanged(int value);
    void sltCursorBlink();

protected:
    /// Takes Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z before the shortcuts of the windows around.
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Sets both scroll bars from the view (without their signals).
    piVoid sltViewChanged();
    /// Handles a key that needs the cursor; false when the key is none of the editor's.
    bool handleKey(QKeyEvent* event);
    /// The buffer's data changed: from elsewhere, the history ends.
    piVoid sltDataChanged();
    /// Runs edit on the cell of position (cellBytes from its start) and records it.
    template <class Edit> void recordedEdit(std::uint32_t address, Edit edit);
    /// Tells the buffer's UI data that the user changed its bytes.
    static void markEdited(cAbstractVM& buffer);
    /// Tells the history that the buffer equals its file, when its UI data say so.
    void noteClean(cAbstractVM& buffer);
    /// Ctrl+Z (back) or Ctrl+Y (forward): the cursor goes to the cell.
    void undoRedo(bool back);

    cDataViewContentWidget* mpContent;
    QScrollBar* mpRows;
    QScrollBar* mpColumns;
    QTimer* mpBlink;
    bool mbReadOnly = false;
    cHexEditHistory mHistory;
    /// The buffer the history is about.
    const cAbstractVM* mpHistoryBuffer = nullptr;
    /// While this widget changes the buffer.
    bool mbEditing = false;
};
