// The pixmap property item: decoded and undecodable bytes, "Clear pixmap!" and its deferred
// close, the icon dialog cancelled and accepted without an icon.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwpixmapitem.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwpixmaplabel.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/icondialog/cqicondialog.h"
#include "mva2/kov_mva/view/cdvipixmapproperty.h"
#include "propertywidgettesthelpers.h"

#include <QBuffer>
#include <QImage>
#include <QPushButton>
#include <string>

namespace {

using tBytes = kmva::cDVIPixmapProperty::tBytes;

/// The bytes of a w x h PNG filled with colour.
tBytes pngBytes(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return tBytes(bytes.constData(), static_cast<unsigned int>(bytes.size()));
}

class cQPWPixmapItemTest : public kpwtest::cPropertyTableTest {
protected:
    void open(const tBytes& value) {
        pixmap =
            &make<kmva::cDVIPixmapProperty>(0U, "Pixmap", "Look", nullptr, "The image", tBytes());
        *pixmap = value;
        item = qobject_cast<cQPWPixmapItem*>(addRow(*pixmap).item);
        ASSERT_NE(item, nullptr);
        label = item->findChild<cQPWPixmapLabel*>();
        ASSERT_NE(label, nullptr);
        for (QPushButton* const b : item->findChildren<QPushButton*>()) {
            if (b->text() == QStringLiteral("..."))
                select = b;
            else if (b->toolTip() == QStringLiteral("Clear pixmap!"))
                clear = b;
        }
        ASSERT_NE(select, nullptr);
        ASSERT_NE(clear, nullptr);
    }

    kmva::cDVIPixmapProperty* pixmap = nullptr;
    cQPWPixmapItem* item = nullptr;
    cQPWPixmapLabel* label = nullptr;
    QPushButton* select = nullptr;
    QPushButton* clear = nullptr;
};

TEST_F(cQPWPixmapItemTest, AnImageShowsOnTheLabelAndTheButton) {
    open(pngBytes(12, 10, Qt::red));
    EXPECT_FALSE(label->pixmap().isNull());
    EXPECT_EQ(label->pixmap().toImage().pixelColor(2, 2), QColor(Qt::red));
    EXPECT_FALSE(select->icon().isNull());
    EXPECT_EQ(label->toolTip().toStdString(), "The image");
    EXPECT_EQ(select->toolTip().toStdString(), "The image");
}

TEST_F(cQPWPixmapItemTest, BytesThatAreNoImageShowNothingAndStay) {
    const char text[] = "GIF89a? no, just text";
    open(tBytes(text, sizeof text - 1));
    EXPECT_TRUE(label->pixmap().isNull());
    EXPECT_TRUE(select->icon().isNull());
    EXPECT_EQ(pixmap->value().length(), sizeof text - 1);
}

TEST_F(cQPWPixmapItemTest, ClearStoresAnEmptyArrayAndClosesLater) {
    open(pngBytes(8, 8, Qt::blue));
    press(*item);
    ASSERT_EQ(item->currentIndex(), 1);
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(pixmap->value().length(), 0U);
    EXPECT_TRUE(label->pixmap().isNull());
    EXPECT_TRUE(select->icon().isNull());
    EXPECT_EQ(changed.calls, 1U);
    EXPECT_EQ(item->currentIndex(), 1);
    EXPECT_EQ(pending(cQPWPixmapItem::cCloseWorkName), 1U);
    runQueue();
    EXPECT_EQ(item->currentIndex(), 0);
}

TEST_F(cQPWPixmapItemTest, ACancelledIconDialogChangesAndEmitsNothingAndCloses) {
    const tBytes before = pngBytes(8, 8, Qt::green);
    open(before);
    press(*item);
    bool seen = false;
    kpwtest::whenModal<cQIconDialog>([&seen](cQIconDialog& dialog) {
        seen = true;
        QTest::mouseClick(dialog.ui().mpBtCancel, Qt::LeftButton);
    });
    QTest::mouseClick(select, Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(pixmap->value() == before);
    EXPECT_EQ(changed.calls, 0U);
    EXPECT_EQ(item->currentIndex(), 0);
}

TEST_F(cQPWPixmapItemTest, OkWithoutAnIconClearsTheImage) {
    open(pngBytes(8, 8, Qt::green));
    press(*item);
    kpwtest::whenModal<cQIconDialog>([](cQIconDialog& dialog) {
        dialog.ui().mpPreviewTree->setCurrentItem(nullptr);
        QTest::mouseClick(dialog.ui().mpBtOk, Qt::LeftButton);
    });
    QTest::mouseClick(select, Qt::LeftButton);
    EXPECT_EQ(pixmap->value().length(), 0U);
    EXPECT_TRUE(label->pixmap().isNull());
    EXPECT_EQ(changed.calls, 1U);
    EXPECT_EQ(item->currentIndex(), 0);
}

TEST(cQPWPixmapLabelTest, ShrinksLargePixmapsKeepsSmallOnesAndCentresThem) {
    QWidget window;
    cQPWPixmapLabel label(&window);
    label.resize(50, 80);
    QPixmap big(100, 100);
    big.fill(Qt::red);
    label.setPixmap(big);
    EXPECT_EQ(label.pixmap().size(), QSize(50, 50));
    EXPECT_EQ(label.pixmapOrigin(), QPoint(0, 15));
    EXPECT_EQ(label.sizeHint(), QSize(50, 50));
    EXPECT_EQ(label.minimumSizeHint(), QSize(50, 50));
    // Drawn from y = 15 on.
    QImage shot(50, 80, QImage::Format_ARGB32);
    shot.fill(Qt::white);
    label.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(shot.pixelColor(25, 14), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(25, 15), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(25, 64), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(25, 65), QColor(Qt::white));

    QPixmap small(21, 10);
    small.fill(Qt::blue);
    label.setPixmap(small);
    EXPECT_EQ(label.pixmap().size(), QSize(21, 10));
    EXPECT_EQ(label.pixmapOrigin(), QPoint(14, 35));
    // Wider only: scaled too.
    label.setPixmap(QPixmap(60, 10));
    EXPECT_EQ(label.pixmap().size(), QSize(50, 8));

    label.setPixmap(QPixmap());
    EXPECT_TRUE(label.pixmap().isNull());
    EXPECT_EQ(label.sizeHint(), QSize(0, 0));
}

} // namespace
