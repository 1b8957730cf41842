#include "platform/picture_loader.h"

#include <QFileInfo>
#include <QImageReader>

QImage FilePictureLoader::load(const QString& path, QString& error)
{
    if (!QFileInfo::exists(path)) {
        error = QStringLiteral("Datei nicht gefunden: %1").arg(path);
        return {};
    }
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        error = QStringLiteral("Datei kann nicht gelesen werden: %1").arg(path);
    return image;
}
