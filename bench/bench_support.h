#pragma once

// Small helpers the benchmarks share: a monotonic clock in milliseconds, the
// figures they print, and what /proc says about a process.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

// "--help" or "-h" anywhere on the command line: prints `usage` to standard
// output and returns true, before anything is measured or a window system is
// needed; the caller then exits with 0.
inline bool printedBenchHelp(int argc, char** argv, const char* usage)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return true;
        }
    }
    return false;
}

inline double monotonicMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

inline QString fixed(double v, int decimals) { return QString::number(v, 'f', decimals); }

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// "12..40 ms": the smallest and largest of the samples.
inline QString spread(const std::vector<double>& v)
{
    if (v.empty())
        return QStringLiteral("none");
    return fixed(*std::min_element(v.begin(), v.end()), 0) + QStringLiteral("..") +
           fixed(*std::max_element(v.begin(), v.end()), 0) + QStringLiteral(" ms");
}

// /proc/PID/NAME, empty when there is no such process.
inline QByteArray procFile(qint64 pid, const QString& name)
{
    QFile f(QStringLiteral("/proc/%1/").arg(pid) + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A "Name:   value kB" line of /proc/PID/status.
inline qint64 statusValue(qint64 pid, const QByteArray& name)
{
    for (const QByteArray& line : procFile(pid, QStringLiteral("status")).split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).simplified().split(' ').value(0).toLongLong();
    return -1;
}

// utime + stime in clock ticks, all threads.
inline qint64 cpuTicks(qint64 pid)
{
    const QByteArray stat = procFile(pid, QStringLiteral("stat"));
    // The name in parentheses may hold spaces; the fields after it do not.
    const QList<QByteArray> f = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return f.size() > 12 ? f[11].toLongLong() + f[12].toLongLong() : -1;
}

// Time on a processor in nanoseconds and voluntary context switches (the
// wake-ups), summed over the threads there are now.
struct SchedFigures {
    qint64 runNs = 0;
    qint64 wakeups = 0;
};
inline SchedFigures schedFigures(qint64 pid)
{
    SchedFigures s;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString task = QStringLiteral("task/") + tid;
        s.runNs += procFile(pid, task + QStringLiteral("/schedstat")).split(' ').value(0).toLongLong();
        for (const QByteArray& line : procFile(pid, task + QStringLiteral("/status")).split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                s.wakeups += line.mid(24).trimmed().toLongLong();
    }
    return s;
}
