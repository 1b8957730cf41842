#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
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

// The simulator on a pseudo-terminal; stopped when the test ends.
class Simulator {
public:
    explicit Simulator(const QStringList& args)
    {
        p_.start(QString(BIN_DIR) + "/wx200-sim", args);
        if (p_.waitForStarted(5000) && p_.waitForReadyRead(5000))
            path_ = QString::fromLocal8Bit(p_.readLine()).trimmed();
    }
    ~Simulator()
    {
        p_.terminate();
        p_.waitForFinished(3000);
    }
    QString path() const { return path_; }

private:
    QProcess p_;
    QString path_;
};

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

