#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

// The far end of a pseudo-terminal: what the station would be.
class PtyStation {
public:
    PtyStation()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        grantpt(master_);
        unlockpt(master_);
        path_ = QString::fromLocal8Bit(ptsname(master_));
        // Raw line on the slave side, as a serial port would be. The slave
        // stays open here: once the program holds the port exclusively no
        // one else could open it to look at its settings.
        slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios tio{};
        tcgetattr(slave_, &tio);
        cfmakeraw(&tio);
        tcsetattr(slave_, TCSANOW, &tio);
    }
    ~PtyStation() { hangUp(); }
    PtyStation(const PtyStation&) = delete;
    PtyStation& operator=(const PtyStation&) = delete;

    QString path() const { return path_; }
    // The terminal settings of the line as they are now.
    termios lineSettings() const
    {
        termios tio{};
        EXPECT_EQ(tcgetattr(slave_, &tio), 0);
        return tio;
    }
    void send(const std::vector<uint8_t>& bytes)
    {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // Bytes sent that no reader has taken yet (-1 once hung up).
    int unread() const
    {
        int queued = -1;
        if (slave_ >= 0 && ioctl(slave_, FIONREAD, &queued) != 0)
            return -1;
        return queued;
    }
    void hangUp()
    {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
        if (slave_ >= 0)
            ::close(slave_);
        slave_ = -1;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    QString path_;
};
