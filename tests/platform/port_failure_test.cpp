// Why the port could not be opened, in the words the owner needs: no
// adapter, not in the device's group, or another program has it.
#include "platform/port_failure.h"
#include "platform/qt_serial_port.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct TextCase {
    const char* what;
    PortProblem problem;
    const char* says;  // empty: nothing
};

class PortProblemTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(PortProblemTexts, SayTheReasonInGerman)
{
    EXPECT_EQ(portProblemText(GetParam().problem).toStdString(), GetParam().says);
}

using K = PortProblem::Kind;
PortProblem problem(K kind, const char* device, const char* group = "", const char* user = "", bool inGroup = true,
                    const char* systemText = "")
{
    return PortProblem{kind, device, group, user, inGroup, systemText};
}
INSTANTIATE_TEST_SUITE_P(
    Port, PortProblemTexts,
    ::testing::Values(
        TextCase{"None", problem(K::None, "/dev/ttyS1"), ""},
        TextCase{"Missing", problem(K::Missing, "/dev/ttyUSB0"),
                 "Das Gerät /dev/ttyUSB0 gibt es nicht (kein Adapter eingesteckt, oder er heißt anders)."},
        TextCase{"NotInTheGroup", problem(K::NoPermission, "/dev/ttyUSB0", "dialout", "pi", false),
                 "Keine Berechtigung für /dev/ttyUSB0: Der Benutzer pi ist nicht in der Gruppe dialout "
                 "(sudo adduser pi dialout, dann neu anmelden oder neu starten)."},
        // Added to the group after the program (or the lingering service
        // manager that started it) began: a new login alone may not do.
        TextCase{"ListedInTheGroupSinceTheStart",
                 [] {
                     PortProblem p = problem(K::NoPermission, "/dev/ttyUSB0", "dialout", "pi", false);
                     p.userListedInGroup = true;
                     p.uid = 1000;
                     return p;
                 }(),
                 "Keine Berechtigung für /dev/ttyUSB0: Der Benutzer pi ist in der Gruppe dialout, aber dieses "
                 "Programm wurde vorher gestartet und hat sie noch nicht (neu anmelden; für den Dienst ohne "
                 "Anmeldung sudo systemctl restart user@1000, oder den Rechner neu starten)."},
        TextCase{"InTheGroupYetRefused", problem(K::NoPermission, "/dev/ttyS0", "dialout", "pi", true),
                 "Keine Berechtigung für /dev/ttyS0 (Zugriff verweigert)."},
        TextCase{"GroupUnknown", problem(K::NoPermission, "/dev/ttyS0", "", "pi", false),
                 "Keine Berechtigung für /dev/ttyS0 (Zugriff verweigert)."},
        TextCase{"Busy", problem(K::Busy, "/dev/ttyS1"), "/dev/ttyS1 ist belegt: ein anderes Programm hat das Gerät geöffnet."},
        TextCase{"Other", problem(K::Other, "/dev/ttyS1", "", "", true, "Input/output error"), "Grund: Input/output error"}),
    [](const auto& info) { return std::string(info.param.what); });

// A pseudo-terminal's slave side, open on the master for as long as the test runs.
class Pty {
public:
    Pty()
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
            path_ = QString::fromLocal8Bit(::ptsname(master_));
    }
    ~Pty()
    {
        if (master_ >= 0)
            ::close(master_);
    }
    QString path() const { return path_; }

private:
    int master_ = -1;
    QString path_;
};

TEST(QtSerialPortFailure, AMissingAdapterIsToldApart)
{
    QtSerialPort port;
    port.setPortName("/dev/ttyUSB-wolkenbote-test-none");
    EXPECT_FALSE(port.open());
    EXPECT_EQ(port.failureReason().toStdString(),
              "Das Gerät /dev/ttyUSB-wolkenbote-test-none gibt es nicht (kein Adapter eingesteckt, oder er heißt anders).");
}

TEST(QtSerialPortFailure, APortAnotherHoldsIsBusy)
{
    Pty pty;
    ASSERT_FALSE(pty.path().isEmpty());
    QtSerialPort first, second;
    first.setPortName(pty.path());
    second.setPortName(pty.path());
    ASSERT_TRUE(first.open()) << first.failureReason().toStdString();
    EXPECT_TRUE(first.failureReason().isEmpty());
    EXPECT_FALSE(second.open());
    EXPECT_EQ(second.failureReason(), pty.path() + " ist belegt: ein anderes Programm hat das Gerät geöffnet.");
}

// The commonest mistake on a board: a user outside the group that owns the
// device. As root the test becomes nobody in a child process for it.
TEST(QtSerialPortFailure, AUserOutsideTheDevicesGroupIsToldSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString device = dir.filePath("ttyUSB0");
    {
        QFile f(device);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const group* dialout = ::getgrnam("dialout");
    if (::geteuid() != 0 || !dialout) {
        // Not root: a device this user may not read at all.
        ASSERT_EQ(::chmod(QFile::encodeName(device).constData(), 0), 0);
        const PortProblem p = probePortProblem(device, QSerialPort::PermissionError, "Permission denied");
        EXPECT_EQ(p.kind, PortProblem::Kind::NoPermission);
        EXPECT_TRUE(p.userInGroup) << "the file's group is the user's own";
        return;
    }
    const gid_t dialoutGid = dialout->gr_gid;
    ASSERT_EQ(::chown(QFile::encodeName(device).constData(), 0, dialoutGid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(device).constData(), 0660), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const gid_t nogroup = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        QtSerialPort port;
        port.setPortName(device);
        const QByteArray said = port.open() ? QByteArray("opened") : port.failureReason().toUtf8();
        [[maybe_unused]] auto n = ::write(fds[1], said.constData(), size_t(said.size()));
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray said;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        said.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const QString nobody = QString::fromLocal8Bit(::getpwuid(65534) ? ::getpwuid(65534)->pw_name : "");
    EXPECT_EQ(QString::fromUtf8(said).toStdString(),
              ("Keine Berechtigung für " + device + ": Der Benutzer " + nobody +
               " ist nicht in der Gruppe dialout (sudo adduser " + nobody + " dialout, dann neu anmelden oder neu starten).")
                  .toStdString());
}

}  // namespace
