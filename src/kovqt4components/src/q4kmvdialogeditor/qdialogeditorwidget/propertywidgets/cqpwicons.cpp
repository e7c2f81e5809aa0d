// The property widgets' button icons, decoded from their generated PNG bytes.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwicons.h"

#include <QIcon>
#include <QPixmap>

namespace {

QIcon iconOf(const unsigned char* data, unsigned int size) {
    QPixmap pixmap;
    (void)pixmap.loadFromData(data, size, "PNG");
    return QIcon(pixmap);
}

} // namespace

namespace kqpwicons {

QIcon clearIcon() { return iconOf(cClearPng, cClearPngSize); }
QIcon chooseIcon() { return iconOf(cChoosePng, cChoosePngSize); }
QIcon unbindIcon() { return iconOf(cUnbindPng, cUnbindPngSize); }

} // namespace kqpwicons
