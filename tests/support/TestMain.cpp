#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/TestDatabase.h"

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new TTestDatabaseEnvironment);
    return RUN_ALL_TESTS();
}
