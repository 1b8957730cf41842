// What Windows answers when a COM port cannot be opened, in the owner's
// words: no such port, or another program has it.
#include "platform/port_failure.h"

#include <gtest/gtest.h>

namespace {

using K = PortProblem::Kind;

struct ErrorCase {
    const char* what;
    unsigned long code;
    K kind;
};

class WindowsPortErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(WindowsPortErrors, AreToldApart)
{
    EXPECT_EQ(portProblemKindOfWindowsError(GetParam().code), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, WindowsPortErrors,
    ::testing::Values(ErrorCase{"FileNotFound", 2, K::Missing}, ErrorCase{"PathNotFound", 3, K::Missing},
                      ErrorCase{"DeviceDoesNotExist", 55, K::Missing}, ErrorCase{"InvalidName", 123, K::Missing},
                      // Windows' own answer for a port in use.
                      ErrorCase{"AccessDenied", 5, K::Busy}, ErrorCase{"SharingViolation", 32, K::Busy},
                      // Wine's, for a device another process holds exclusively.
                      ErrorCase{"LockViolation", 33, K::Busy}, ErrorCase{"DeviceBusy", 170, K::Busy},
                      ErrorCase{"GeneralFailure", 31, K::Other}, ErrorCase{"Success", 0, K::Other}),
    [](const auto& info) { return std::string(info.param.what); });

// An answer Qt does not name is asked of the system again: a port that does
// not exist is said to be missing, not given Qt's bare words.
TEST(WindowsPortErrors, AnUnnamedAnswerForAMissingPortIsMissing)
{
    const PortProblem p =
        probePortProblem(QStringLiteral("COM200"), QSerialPort::UnknownError, QStringLiteral("Unknown error"));
    EXPECT_EQ(p.kind, K::Missing);
    EXPECT_EQ(portProblemText(p).toStdString(),
              "Das Gerät COM200 gibt es nicht (kein Adapter eingesteckt, oder er heißt anders).");
}

}  // namespace
