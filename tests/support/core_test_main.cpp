#include <QCoreApplication>

#include <gtest/gtest.h>

// Tests of the station core: an event loop, and no window system at all.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
