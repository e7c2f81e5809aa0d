// cDataViewEditorWidget: frames the hex content widget with scroll bars, blinks its cursor and
// turns keys into cursor moves and buffer edits.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"

#include <QWidget>

class QScrollBar;
class QTimer;
class cDataViewContentWidget;

/// The content widget with a vertical (rows) and a horizontal (cells within a row) scroll bar
/// beside and below it. Owns its children. While read-only, typed characters, Backspace and
/// Delete change nothing; navigation still works.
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

public Q_SLOTS:
    void sltColScrollerChanged(int value);
    void sltRowScrollerChanged(int value);
    void sltCursorBlink();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Sets both scroll bars from the view (without their signals).
    piVoid sltViewChanged();
    /// Handles a key that needs the cursor; false when the key is none of the editor's.
    bool handleKey(QKeyEvent* event);

    cDataViewContentWidget* mpContent;
    QScrollBar* mpRows;
    QScrollBar* mpColumns;
    QTimer* mpBlink;
    bool mbReadOnly = false;
};
