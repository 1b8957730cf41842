#pragma once

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// A copy of the program in a folder of its own, as a user installs it.
class ProgramFolder {
public:
    ProgramFolder()
    {
        program_ = dir_.filePath("wolkenbote");
        QFile::copy(WOLKENBOTE_BIN, program_);
        for (const char* picture : {"image1.bmp", "image2.bmp", "image3.bmp"})
            QFile::copy(QString(BIN_DIR) + "/" + picture, dir_.filePath(picture));
    }
    QString path() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString program() const { return program_; }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

private:
    QTemporaryDir dir_;
    QString program_;
};

// Headless, with German regional formats whatever the machine has.
inline QProcessEnvironment headlessGerman()
{
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const QString& key : env.keys()) {
        if (key.startsWith("LC_") || key == "LANGUAGE")
            env.remove(key);
    }
    env.insert("LANG", "de_DE.UTF-8");
    return env;
}
