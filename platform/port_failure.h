#pragma once

#include <QCoreApplication>
#include <QSerialPort>
#include <QString>

// Why a serial port could not be opened (or was lost), told apart the way
// an owner needs it: no adapter, no permission (most often: not in the group
// of the device), or another program has it.
struct PortProblem {
    enum class Kind { None, Missing, NoPermission, Busy, Other };
    Kind kind = Kind::None;
    QString device;  // the system's name, "/dev/ttyS1"
    // For NoPermission: the group that owns the device and whether the
    // program's user is in it (empty group: not known).
    QString group;
    QString user;
    bool userInGroup = true;
    QString systemText;  // the system's own words, for Other
    // For NoPermission outside the group: the user is listed in it all the
    // same, added after this program (or the service manager that started
    // it) began, so only a new start gives it the group.
    bool userListedInGroup = false;
    unsigned uid = 0;

    bool operator==(const PortProblem&) const = default;
};

// The sentence said after "… kann nich geöffnet werden."; empty for None.
QString portProblemText(const PortProblem& problem);

// Looks at `device` after QSerialPort failed with `error` (`errorString`
// its words): whether it exists, whether this user may open it.
PortProblem probePortProblem(const QString& device, QSerialPort::SerialPortError error, const QString& errorString);

// What a Windows system error code (GetLastError() after CreateFile on a
// COM port) says about the port: Missing, Busy, or Other for the rest.
// Windows itself answers ERROR_ACCESS_DENIED for a port another program has;
// some drivers, and Wine for a device another process holds exclusively,
// answer a sharing or lock violation or ERROR_BUSY, which Qt leaves unknown.
PortProblem::Kind portProblemKindOfWindowsError(unsigned long code);

// Only for the texts' translation context.
class PortFailure {
    Q_DECLARE_TR_FUNCTIONS(PortFailure)
};
