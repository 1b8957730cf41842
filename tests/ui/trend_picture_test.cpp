/*
 * Checks the trend pictures at three points: the bitmap files beside the test program, the loader
 * that reads them, and the arrow shown at first. The files are examined as raw bytes, then loaded
 * and passed through the step that makes their background transparent. The loader must also tell a
 * missing file from an unreadable one in its error text.
 */
#include "ui/trend_picture.h"

#include "platform/picture_loader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(TrendPictures, TheBuildPutsThreeReadable24BitBitmapsBesideTheProgram)
{
    const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    FilePictureLoader loader;
    for (const char* name : {"image1.bmp", "image2.bmp", "image3.bmp"}) {
        QFile file(bin + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        // Thirty bytes reach just far enough for the bit count, stored low byte first at offsets
        // 28 and 29: 24 and 0 give 24.
        const QByteArray header = file.read(30);
        ASSERT_EQ(header.size(), 30);
        EXPECT_EQ(header.left(2), "BM") << name;
        EXPECT_EQ(uint8_t(header[28]) | uint8_t(header[29]) << 8, 24) << name << ": bits per pixel";

        QString error;
        const QImage image = loader.load(bin + name, error);
        ASSERT_FALSE(image.isNull()) << name << ": " << error.toStdString();
        EXPECT_LE(image.width(), 33) << name;
        EXPECT_LE(image.height(), 33) << name;
        // The background lets the panel through, the arrow does not.
        const QImage shown = TrendPicture::withTransparentBackground(image);
        // The corner pixel stands for the background, the middle one for the arrow.
        EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0) << name;
        EXPECT_EQ(qAlpha(shown.pixel(image.width() / 2, image.height() / 2)), 255) << name;
    }
}

TEST(TrendPictures, LoaderNamesTheFileItCannotRead)
{
    QTemporaryDir dir;
    FilePictureLoader loader;
    QString error;
    EXPECT_TRUE(loader.load(dir.filePath("image1.bmp"), error).isNull());
    EXPECT_EQ(error, "Datei nicht gefunden: " + dir.filePath("image1.bmp"));

    QFile broken(dir.filePath("image2.bmp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file exists and starts with the right two letters, so opening it works and only decoding
    // fails, which calls for the other message.
    broken.write("BM not a bitmap");
    broken.close();
    error.clear();
    EXPECT_TRUE(loader.load(broken.fileName(), error).isNull());
    EXPECT_EQ(error, "Datei kann nicht gelesen werden: " + broken.fileName());
}

TEST(TrendPictures, InitialArrowIsBlackOnTransparent)
{
    const QImage arrow = TrendPicture::initialArrow().toImage();
    EXPECT_EQ(arrow.size(), QSize(24, 24));
    EXPECT_EQ(qAlpha(arrow.pixel(0, 23)), 0);
    EXPECT_EQ(qAlpha(arrow.pixel(2, 2)), 0);
    // The mask drops the alpha byte, so colour and opacity are checked apart.
    EXPECT_EQ(arrow.pixel(20, 3) & 0xFFFFFFu, 0u);  // the head, top right
    EXPECT_EQ(qAlpha(arrow.pixel(20, 3)), 255);
}

}  // namespace
