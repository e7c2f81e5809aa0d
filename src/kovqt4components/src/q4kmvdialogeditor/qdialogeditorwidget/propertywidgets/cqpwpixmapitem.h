// cQPWPixmapItem: the property item of a pixmap view property: the image on the display
// page; on the edit page a button (showing the image) that opens the icon dialog and one that
// clears the image.
#pragma once

#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwstackeditem.h"

class QPushButton;
class cQPWPixmapLabel;

namespace kmva {
class cDVIPixmapProperty;
}

/// The property holds an image file's bytes (empty: no image); bytes that do not decode
/// stay as they are and show nothing. The icon dialog lives for one slot call; the editor
/// closes after it, accepted or not. Main thread only.
class cQPWPixmapItem : public cQPWStackedItem {
    Q_OBJECT

public:
    /// The work name of the deferred close after "Clear pixmap!".
    static constexpr const char* cCloseWorkName = "Close pixmap editor later...";
    /// The clear button's tool tip.
    static constexpr const char* cClearToolTip = QT_TR_NOOP("Clear pixmap!");
    /// The folder the icon dialog searches.
    static constexpr const char* cIconRoot = "/usr/share/icons";

    /// Builds the pages on table (not null) and shows the property's image.
    cQPWPixmapItem(cQVEConnectorTreeWidget* table, kmva::cDVIAbstractProperty* property);
    ~cQPWPixmapItem() override;

    /// Decodes the bytes into the label and the select button's icon (both empty when they
    /// do not decode).
    piVoid sltUpdateInfo() override;

private Q_SLOTS:
    /// Runs the icon dialog; an accepted choice is written. Closes the editor.
    void uiSelectPixmap();
    /// Writes an empty array, closes later.
    void uiClearPixmap();

private:
    QPushButton* mpSelect;
    QPushButton* mpClear;
    cQPWPixmapLabel* mpLabel;
    kmva::cDVIPixmapProperty* mpPixmap;
};
