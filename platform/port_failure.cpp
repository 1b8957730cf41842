#include "platform/port_failure.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_WIN
#include <string>
#include <windows.h>
#else
#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

QString portProblemText(const PortProblem& p)
{
    switch (p.kind) {
    case PortProblem::Kind::None: return {};
    case PortProblem::Kind::Missing:
        return PortFailure::tr("Das Gerät %1 gibt es nicht (kein Adapter eingesteckt, oder er heißt anders).")
            .arg(p.device);
    case PortProblem::Kind::NoPermission:
        if (!p.group.isEmpty() && !p.userInGroup && p.userListedInGroup)
            return PortFailure::tr("Keine Berechtigung für %1: Der Benutzer %2 ist in der Gruppe %3, aber dieses "
                                   "Programm wurde vorher gestartet und hat sie noch nicht (neu anmelden; für den "
                                   "Dienst ohne Anmeldung sudo systemctl restart user@%4, oder den Rechner neu starten).")
                .arg(p.device, p.user, p.group, QString::number(p.uid));
        if (!p.group.isEmpty() && !p.userInGroup)
            return PortFailure::tr("Keine Berechtigung für %1: Der Benutzer %2 ist nicht in der Gruppe %3 "
                                   "(sudo adduser %2 %3, dann neu anmelden oder neu starten).")
                .arg(p.device, p.user, p.group);
        return PortFailure::tr("Keine Berechtigung für %1 (Zugriff verweigert).").arg(p.device);
    case PortProblem::Kind::Busy:
        return PortFailure::tr("%1 ist belegt: ein anderes Programm hat das Gerät geöffnet.").arg(p.device);
    case PortProblem::Kind::Other:
        return p.systemText.isEmpty() ? QString() : PortFailure::tr("Grund: %1").arg(p.systemText);
    }
    return {};
}

PortProblem::Kind portProblemKindOfWindowsError(unsigned long code)
{
    // Windows' system error codes, by number: the table is the same on
    // every platform the program is built for.
    switch (code) {
    case 2:    // ERROR_FILE_NOT_FOUND
    case 3:    // ERROR_PATH_NOT_FOUND
    case 55:   // ERROR_DEV_NOT_EXIST
    case 123:  // ERROR_INVALID_NAME
        return PortProblem::Kind::Missing;
    case 5:    // ERROR_ACCESS_DENIED
    case 32:   // ERROR_SHARING_VIOLATION
    case 33:   // ERROR_LOCK_VIOLATION
    case 170:  // ERROR_BUSY
        return PortProblem::Kind::Busy;
    default: return PortProblem::Kind::Other;
    }
}

PortProblem probePortProblem(const QString& device, QSerialPort::SerialPortError error, const QString& errorString)
{
    PortProblem p;
    p.device = device;
    p.systemText = errorString;
    if (error == QSerialPort::NoError)
        return p;
    bool missing = error == QSerialPort::DeviceNotFoundError;
#ifndef Q_OS_WIN
    // A link under /dev/serial/by-id/ whose adapter is gone dangles: missing
    // too. (Windows' COM names are no files: Qt's error alone tells there.)
    missing = missing || !QFileInfo::exists(device);
#endif
    if (missing) {
        p.kind = PortProblem::Kind::Missing;
        return p;
    }
#ifndef Q_OS_WIN
    if (error == QSerialPort::PermissionError) {
        // Qt says "permission" for a refused open, a device opened
        // exclusively by another program and a lock file another holds;
        // only the first is the user's rights.
        if (::access(QFile::encodeName(device).constData(), R_OK) != 0 && errno == EACCES) {
            p.kind = PortProblem::Kind::NoPermission;
            struct stat st {};
            if (::stat(QFile::encodeName(device).constData(), &st) == 0) {
                if (const group* g = ::getgrgid(st.st_gid))
                    p.group = QString::fromLocal8Bit(g->gr_name);
                bool member = ::getegid() == st.st_gid;
                const int n = ::getgroups(0, nullptr);
                std::vector<gid_t> groups(size_t(std::max(n, 0)));
                if (n > 0 && ::getgroups(n, groups.data()) == n)
                    for (gid_t gid : groups)
                        member = member || gid == st.st_gid;
                p.userInGroup = member;
            }
            p.uid = unsigned(::geteuid());
            if (const passwd* pw = ::getpwuid(::geteuid())) {
                p.user = QString::fromLocal8Bit(pw->pw_name);
                // The group database may list the user already: added with
                // adduser after the login (or the user's service manager,
                // which lingers) began, the process still runs without it.
                if (!p.userInGroup) {
                    int count = 64;
                    std::vector<gid_t> listed(static_cast<size_t>(count));
                    if (::getgrouplist(pw->pw_name, pw->pw_gid, listed.data(), &count) < 0) {
                        listed.resize(size_t(std::max(count, 0)));
                        if (::getgrouplist(pw->pw_name, pw->pw_gid, listed.data(), &count) < 0)
                            count = 0;
                    }
                    listed.resize(size_t(std::max(count, 0)));
                    p.userListedInGroup = std::find(listed.begin(), listed.end(), st.st_gid) != listed.end();
                }
            }
            return p;
        }
        p.kind = PortProblem::Kind::Busy;
        return p;
    }
#endif
    if (error == QSerialPort::OpenError || error == QSerialPort::PermissionError) {
        p.kind = PortProblem::Kind::Busy;
        return p;
    }
#ifdef Q_OS_WIN
    // Qt keeps no code for the answers it does not name: the port is asked
    // once more, as Qt asked it, for Windows' own.
    const QString path = device.startsWith(QStringLiteral("\\\\")) ? device : QStringLiteral("\\\\.\\") + device;
    const std::wstring name = path.toStdWString();
    const HANDLE h =
        ::CreateFileW(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        p.kind = portProblemKindOfWindowsError(::GetLastError());
        if (p.kind != PortProblem::Kind::Other)
            return p;
    } else {
        ::CloseHandle(h);  // free again meanwhile: Qt's own words stand
    }
#endif
    p.kind = PortProblem::Kind::Other;
    return p;
}
