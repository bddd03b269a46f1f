#include <QApplication>

#include <gtest/gtest.h>

#include "app/application_setup.hpp"

// The window tests need no display: the offscreen platform is chosen before
// the application object exists, so listing the tests works anywhere too.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    pelgor::setUpApplication(application);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
