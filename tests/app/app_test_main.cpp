#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/application_setup.hpp"

// The window tests need no display: the offscreen platform is chosen before
// the application object exists, so listing the tests works anywhere too. Its
// screens: one that holds the window (the first) and a 1280 x 720 one.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PELGOR_OFFSCREEN_SCREENS);
    QApplication application(argc, argv);
    // The user's settings of the tests stay in a folder of their own.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    pelgor::setUpApplication(application);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
