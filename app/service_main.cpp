// wolkenbote-service: "wolkenbote --service" without the window libraries.
#include "app/command_line.h"
#include "app/service.h"

#include <csignal>

int main(int argc, char* argv[])
{
    // A size limit on written files (or a full quota) must fail a write, which
    // the program reports, rather than kill it.
    std::signal(SIGXFSZ, SIG_IGN);
    const CommandLine cl = parseCommandLine(argc, argv, true);
    if (const int answered = answerCommandLine(cl); answered >= 0)
        return answered;
    return runService(argc, argv, cl);
}
