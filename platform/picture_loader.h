#pragma once

#include <QImage>
#include <QString>

// Reads picture files (the trend pictures). Real: FilePictureLoader.
// Tests count the reads with a double.
class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // The picture in the file, or a null image with `error` set to a message
    // naming the file.
    virtual QImage load(const QString& path, QString& error) = 0;
};

class FilePictureLoader : public PictureLoader {
public:
    QImage load(const QString& path, QString& error) override;
};
