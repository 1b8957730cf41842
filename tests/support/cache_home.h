#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

// The history keeps its cache in $XDG_CACHE_HOME: a folder of the test's
// own, never the user's, for as long as the test runs.
class CacheHome {
public:
    CacheHome() : before_(qgetenv("XDG_CACHE_HOME")) { qputenv("XDG_CACHE_HOME", dir.path().toLocal8Bit()); }
    ~CacheHome()
    {
        if (before_.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", before_);
    }
    CacheHome(const CacheHome&) = delete;
    CacheHome& operator=(const CacheHome&) = delete;
    QTemporaryDir dir;

private:
    QByteArray before_;
};
