#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <climits>
#include <csignal>
#include <unistd.h>

// A copy of the program in a folder of its own with its pictures, as a user
// installs it (the catalogues are built into the program).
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
    // Starts the program headless with German formats (see headlessGerman);
    // false when it did not start.
    bool start(QProcess& p) const;
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    // The output folders import/, read/, log/ and aprs/ in here, and a
    // "wolke.ini" that names them and `port`, with the link on at start;
    // `more` follows as it is (further keys of [Alles], other sections).
    void writeStationSettings(const QString& port, const QByteArray& more = {}) const
    {
        for (const char* sub : {"import", "read", "log", "aprs"})
            QDir(path()).mkdir(QLatin1String(sub));
        const QByteArray dir = path().toLocal8Bit();
        write(QStringLiteral("wolke.ini"), "[Alles]\r\nComport=" + port.toLocal8Bit() +
                                               "\r\nActiveAtStratup=1\r\n"
                                               "WinGTImport=" + dir + "/import/\r\n"
                                               "WinGTRead=" + dir + "/read/\r\n"
                                               "LogOrdner=" + dir + "/log/\r\n"
                                               "APRSFolder=" + dir + "/aprs/\r\n" + more);
    }

private:
    QTemporaryDir dir_;
    QString program_;
};

// Headless, with German regional formats whatever the machine has, saying on
// standard error "wolkenbote.messages: <caption>: <text>" for every box it opens.
inline QProcessEnvironment headlessGerman()
{
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const QString& key : env.keys()) {
        if (key.startsWith("LC_") || key == "LANGUAGE")
            env.remove(key);
    }
    env.insert("LANG", "de_DE.UTF-8");
    env.insert("QT_LOGGING_RULES", "wolkenbote.messages.info=true");
    return env;
}

inline bool ProgramFolder::start(QProcess& p) const
{
    p.setProcessEnvironment(headlessGerman());
    p.start(program_, {});
    return p.waitForStarted(5000);
}

// Standard error of a running program, kept as it arrives.
class ProgramWords {
public:
    explicit ProgramWords(QProcess& p) : p_(p) { p_.setReadChannel(QProcess::StandardError); }
    // Waits until the text has appeared; false when the program ends first or
    // after ms.
    bool waitFor(const QString& text, int ms)
    {
        QElapsedTimer waited;
        waited.start();
        while (!all().contains(text)) {
            if (p_.state() != QProcess::Running || waited.elapsed() > ms)
                return false;
            p_.waitForReadyRead(50);
        }
        return true;
    }
    // A box that the program said it opened.
    bool waitForBox(const QString& captionAndText, int ms)
    {
        return waitFor(QStringLiteral("wolkenbote.messages: ") + captionAndText, ms);
    }
    QString all()
    {
        text_ += QString::fromLocal8Bit(p_.readAllStandardError());
        return text_;
    }

private:
    QProcess& p_;
    QString text_;
};

// Until the program has its SIGTERM handler (read from /proc), a SIGTERM would
// kill it outright rather than take the orderly way out.
inline bool waitForSigtermHandler(const QProcess& p, int ms)
{
    QElapsedTimer waited;
    waited.start();
    const QString status = QStringLiteral("/proc/%1/status").arg(p.processId());
    while (p.state() == QProcess::Running && waited.elapsed() <= ms) {
        QFile f(status);
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : f.readAll().split('\n')) {
                if (!line.startsWith("SigCgt:"))
                    continue;
                const qulonglong caught = line.mid(7).trimmed().toULongLong(nullptr, 16);
                if ((caught >> (SIGTERM - 1)) & 1u)
                    return true;
            }
        }
        QThread::msleep(10);
    }
    return false;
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
    // To hold the station still (SIGSTOP) while the program goes on.
    qint64 processId() const { return p_.processId(); }

private:
    QProcess p_;
    QString path_;
};

// Whether the process has the device open, from its descriptors in /proc.
inline bool holdsDevice(qint64 pid, const QString& device)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[PATH_MAX] = {};
        const ssize_t n = ::readlink(qPrintable(fds + "/" + fd), target, sizeof target - 1);
        if (n > 0 && QString::fromLocal8Bit(target, n) == device)
            return true;
    }
    return false;
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

