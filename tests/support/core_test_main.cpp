#include "platform/process_end.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// Tests of the station core: an event loop, and no window system at all.
int runTests(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace

// A test program ends as the program does (platform/process_end.h).
int main(int argc, char** argv)
{
    return mainEnds(runTests(argc, argv));
}
