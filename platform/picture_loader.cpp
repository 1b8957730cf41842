#include "platform/picture_loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

QImage FilePictureLoader::load(const QString& path, QString& error)
{
    if (!QFileInfo::exists(path)) {
        error = QCoreApplication::translate("FilePictureLoader", "Datei nicht gefunden: %1").arg(path);
        return {};
    }
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        error = QCoreApplication::translate("FilePictureLoader", "Datei kann nicht gelesen werden: %1").arg(path);
    return image;
}
