#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/window_placement.hpp"
#include "scripted_tf_main.hpp"

namespace pelgor::testing {
namespace {

constexpr QSize Designed(ClientWidth, ClientHeight);
constexpr int Bar = 15;

TEST(WindowPlacementTest, KeepsTheDesignedSizeInTheCentreOfAScreenThatHoldsIt) {
    const WindowPlacement place = placeWindow(Designed, QRect(0, 0, 1600, 900), QSize(0, 0), Bar);
    EXPECT_EQ(place.clientSize, Designed);
    EXPECT_EQ(place.topLeft, QPoint(145, 140));
}

// A secondary window (the sketch) opens centred where it fits; on a small
// screen it shrinks and moves until its frame is whole on the screen.
TEST(WindowPlacementTest, ASecondaryWindowIsKeptWholeOnTheScreen) {
    const QSize frame(16, 40);
    struct Case {
        QPoint centre;
        QRect available;
        QRect client;
    };
    const Case cases[] = {
        {{800, 450}, QRect(0, 0, 1600, 900), QRect(100, 50, 1400, 800)},   // fits: centred
        {{640, 360}, QRect(0, 0, 1280, 720), QRect(8, 32, 1264, 680)},     // shrunk to the screen
        {{1500, 900}, QRect(0, 0, 1600, 900), QRect(192, 92, 1400, 800)},  // pushed back on
        {{2200, 400}, QRect(1600, 30, 1280, 660), QRect(1608, 62, 1264, 620)},  // second screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available.x() + c.centre.x());
        const QRect client = keptOnScreen(QSize(1400, 800), c.centre, c.available, frame);
        EXPECT_EQ(client, c.client);
        const QRect outer = client.adjusted(-8, -32, 8, 8);
        EXPECT_TRUE(c.available.contains(outer)) << outer.x() << "," << outer.y();
    }
}

TEST(WindowPlacementTest, OnASmallerScreenTheWholeWindowIsOnTheScreen) {
    struct Case {
        QRect available;
        QSize client;
    };
    const QSize frame(16, 40);
    const Case cases[] = {
        {QRect(0, 0, 1280, 720), QSize(1264, ClientHeight + Bar)},  // only the width is cut
        {QRect(0, 0, 1366, 640), QSize(ClientWidth + Bar, 600)},    // only the height
        {QRect(0, 0, 1024, 600), QSize(1008, 560)},                 // both
        {QRect(1600, 30, 1280, 660), QSize(1264, 620)},             // a second screen, a panel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available.x() + c.available.height());
        const WindowPlacement place = placeWindow(Designed, c.available, frame, Bar);
        EXPECT_EQ(place.clientSize, c.client);
        EXPECT_TRUE(c.available.contains(QRect(place.topLeft, place.clientSize + frame)));
    }
}

// The real window placed on the 1280 x 720 screen of the test platform: on
// the screen whole, the form scrolling sideways to reach its right edge.
TEST(WindowPlacementTest, TheWindowOnA1280By720ScreenScrollsItsForm) {
    QScreen* laptop = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().size() == QSize(1280, 720)) {
            laptop = screen;
        }
    }
    ASSERT_NE(laptop, nullptr);

    ScriptedTfMain window;
    window.placeOnScreen(laptop);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(laptop->availableGeometry().contains(window.frameGeometry()));
    EXPECT_LT(window.width(), ClientWidth);

    auto* scroll = window.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    // The status line stays in view, docked under the scrolling form.
    EXPECT_EQ(window.widget(Control::Panel1)->geometry().bottom(), window.height() - 1);

    QWidget* exit = window.widget(Control::BitBtn1);
    scroll->ensureWidgetVisible(exit);
    const QPoint exitInWindow = exit->mapTo(&window, QPoint(exit->width() - 1, 0));
    EXPECT_LT(exitInWindow.x(), window.width());
}

}  // namespace
}  // namespace pelgor::testing
