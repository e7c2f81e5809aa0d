// cQPreviewWidgetView: the embedded preview of the form editor. It shows the preview page (a
// live widget built from the edited form) in a frame centred on black and draws the
// selection rectangle of the element chosen in the layout tree over it.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"

#include <QLayout>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>

class QFrame;
class QStackedWidget;

/// Owns (through Qt) the frame, the page stack with at most one page and the selection
/// overlay; watches the selected widget or layout of the page (at most one of the two is
/// set; one that is deleted counts as unselected). Display only: the overlay lets every mouse event
/// through to the page. Main thread only.
class cQPreviewWidgetView : public QWidget {
    Q_OBJECT

public:
    /// The transparent overlay over the whole area that draws the selection: kind 0 (a
    /// widget) in white, kind 1 (a layout) in cyan, with yellow corner marks. Nothing is
    /// drawn while the rectangle is narrower than 1 pixel.
    class cSelectionWidget : public QWidget {
    public:
        /// A child of parent (the preview area), transparent for mouse events.
        explicit cSelectionWidget(QWidget* parent);
        ~cSelectionWidget() override;

        /// Stores kind and rect (in the area's coordinates) and repaints.
        void setSelection(std::int32_t kind, const QRect& rect);
        /// The empty rectangle at 0, 0; repaints.
        void clearSelection();
        [[nodiscard]] std::int32_t kind() const noexcept { return mKind; }
        [[nodiscard]] const QRect& selection() const noexcept { return mRect; }

    protected:
        void paintEvent(QPaintEvent* event) override;

    private:
        std::int32_t mKind = 0;
        QRect mRect{0, 0, 0, 0};
    };

    /// The black area with the frame, the empty stack and the overlay.
    explicit cQPreviewWidgetView(QWidget* parent);
    cQPreviewWidgetView(const cQPreviewWidgetView&) = delete;
    cQPreviewWidgetView& operator=(const cQPreviewWidgetView&) = delete;
    ~cQPreviewWidgetView() override;

    /// The parent of every new preview page.
    [[nodiscard]] QStackedWidget* pageStack() const noexcept { return mpPageStack; }
    /// Shows page, taking it over, and drops the page shown before (deleted later, so that
    /// it outlives the event being handled); the selection is forgotten until the next
    /// selectElement. A null page throws kstd::cRuntimeException "Invalid preview!" and
    /// keeps the page shown before.
    void setPreviewWidget(kstd::tAutoPtr<QWidget> page);
    /// Shows a new cQEmptyPreview.
    void setEmpty();
    /// Selects the first widget of the current page named name, else the first QVBoxLayout,
    /// else the first QHBoxLayout so named (at any depth); an empty name or no match clears
    /// the selection. Cost: one search of the page per kind.
    void selectElement(const kstd::cAsciiString& name);
    [[nodiscard]] QWidget* selectedWidget() const noexcept { return mpSelectedWidget; }
    [[nodiscard]] QLayout* selectedLayout() const noexcept { return mpSelectedLayout; }
    [[nodiscard]] cSelectionWidget& selectionWidget() const noexcept { return *mpSelection; }

public Q_SLOTS:
    /// Hands the overlay the rectangle of the selected widget (none while it is hidden) or
    /// of the selected layout's contents, in the area's coordinates; else clears it.
    void updateSelection();

protected:
    /// Fills the area black.
    void paintEvent(QPaintEvent* event) override;
    /// Clears the selection, fits the overlay to the area and recomputes the selection.
    void resizeEvent(QResizeEvent* event) override;

private:
    /// rect moved by the position of from and of each ancestor up to the frame.
    [[nodiscard]] QRect toArea(QRect rect, const QWidget* from) const;

    QStackedWidget* mpPageStack = nullptr;
    QPointer<QWidget> mpSelectedWidget;
    QPointer<QLayout> mpSelectedLayout;
    cSelectionWidget* mpSelection = nullptr;
    QFrame* mpFrame = nullptr;
};
