/*
 * Runs commands from small handler tables through the main form and checks what the window shows
 * and accepts while they run. A click on a button runs its command and returns once the command
 * has ended, yet the window goes on handling events meanwhile. So a single-shot timer, set before
 * the click, looks at the window in mid-command and then sets the shared flag that lets the
 * command finish.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "scripted_tf_main.hpp"

namespace pelgor::testing {
namespace {

using enum Control;

// Set by the timer callback and polled by the waiting command. It stays true after a test, so each
// test that waits clears it before its click; otherwise the command would end before the timer
// fires.
std::atomic<bool> released{false};
std::atomic<int> otherCommands{0};

// A long command: a message, a wait until the test lets it go, a message.
CommandResult longCommand(MainForm& form) {
    form.window.inform("начало");
    // The loop handles no events itself, so the timer that ends it can fire only if the command
    // does not block the window's thread.
    while (!released) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    form.window.inform("конец");
    return CommandResult::Completed;
}

CommandResult otherCommand(MainForm&) {
    ++otherCommands;
    return CommandResult::Completed;
}

constexpr std::array Table = {HandlerEntry{Button1, &longCommand},
                              HandlerEntry{Button2, &otherCommand}};

// Records whether the wait cursor was up while each box was shown.
class CursorRecordingWindow : public ScriptedTfMain {
  public:
    using ScriptedTfMain::ScriptedTfMain;
    void inform(const std::string& message) override {
        // Recorded before the base call, so the value is the cursor's state as the box comes up.
        waitCursorOverBox.push_back(QApplication::overrideCursor() != nullptr);
        ScriptedTfMain::inform(message);
    }
    std::vector<bool> waitCursorOverBox;
};

class PaintCounter : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // False passes the event on, so the label still paints while it is being counted.
        return false;
    }
    int paints = 0;
};

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

TEST(TfMainBusyTest, ALongCommandShowsItIsBusyAndRefusesOtherClicks) {
    released = false;
    otherCommands = 0;
    CursorRecordingWindow window(Table);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* status = qobject_cast<QLabel*>(window.widget(Label34));
    auto* other = qobject_cast<QAbstractButton*>(window.widget(Button2));
    PaintCounter statusPaints;
    status->installEventFilter(&statusPaints);

    bool checked = false;
    // Fires 150 ms after the busy delay has run out, when the busy signs should be up.
    QTimer::singleShot(CommandRunner::BusyDelay + std::chrono::milliseconds(150), &window, [&] {
        EXPECT_TRUE(window.commandRunning());
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(status->text(), qt(TfMain::busyStatus("Читать из файла obcat.txt")));
        // The label shows the busy line, while text() still gives the form's own value, which
        // comes back at the end.
        EXPECT_EQ(window.text(Label34), "Рабочий каталог: (не выбран)");
        EXPECT_GT(statusPaints.paints, 0) << "the window is painted meanwhile";

        // Mouse, keyboard, a click() from code and closing the window are each tried, since they
        // reach the window by different ways.
        QTest::mousePress(other, Qt::LeftButton);
        EXPECT_FALSE(other->isDown()) << "the press reached the button";
        QTest::mouseRelease(other, Qt::LeftButton);
        QTest::keyClick(other, Qt::Key_Space);
        other->click();
        window.close();
        EXPECT_EQ(otherCommands, 0);
        EXPECT_TRUE(window.isVisible());
        checked = true;
        // Released last, so that all the checks above see a command still running.
        released = true;
    });
    // Drops the paints from showing the window; those counted later belong to the command.
    statusPaints.paints = 0;
    qobject_cast<QAbstractButton*>(window.widget(Button1))->click();

    EXPECT_TRUE(checked);
    EXPECT_FALSE(window.commandRunning());
    EXPECT_EQ(window.messages, (std::vector<std::string>{"начало", "конец"}));
    // The second value tells most: the timer saw the wait cursor up before "конец" was sent, so it
    // had to come down for that box.
    EXPECT_EQ(window.waitCursorOverBox, (std::vector<bool>{false, false}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(status->text(), qt("Рабочий каталог: (не выбран)"));
    // Gives a click that was queued instead of refused time to arrive and be counted.
    QTest::qWait(50);
    EXPECT_EQ(otherCommands, 0) << "no click was kept for later";

    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(otherCommands, 1);
}

// A command that sets the status line while it is busy has it shown once it
// ends; a short one never shows the busy line.
CommandResult chooseFolder(MainForm& form) {
    // Set before the wait, so the busy line covers it: the timer sees the busy text, and "/tmp"
    // appears once the command ends.
    form.window.setText(Label34, "Рабочий каталог: /tmp");
    while (!released) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return CommandResult::Completed;
}

CommandResult quickCommand(MainForm& form) {
    form.window.setText(Label34, "Рабочий каталог: /srv");
    return CommandResult::Completed;
}

TEST(TfMainBusyTest, TheStatusLineEndsAsTheCommandSetIt) {
    constexpr std::array table = {HandlerEntry{Button1, &chooseFolder},
                                  HandlerEntry{Button2, &quickCommand}};
    ScriptedTfMain window(table);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* status = qobject_cast<QLabel*>(window.widget(Label34));
    std::vector<QString> shown;
    released = false;
    QTimer::singleShot(CommandRunner::BusyDelay + std::chrono::milliseconds(100), &window, [&] {
        shown.push_back(status->text());
        released = true;
    });

    qobject_cast<QAbstractButton*>(window.widget(Button1))->click();
    // One entry proves that the timer fired before click() returned.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], qt(TfMain::busyStatus("Читать из файла obcat.txt")));
    EXPECT_EQ(status->text(), qt("Рабочий каталог: /tmp"));

    qobject_cast<QAbstractButton*>(window.widget(Button2))->click();
    EXPECT_EQ(status->text(), qt("Рабочий каталог: /srv"));
    EXPECT_EQ(window.text(Label34), "Рабочий каталог: /srv");
}

// Lines a command adds one by one reach the pane in order, before whatever
// the command asks next, and all of them by the end of the command.
CommandResult showManyLines(MainForm& form) {
    form.window.setPaneLines(Control::Memo3, {});
    for (int i = 0; i < 10000; ++i) {
        form.window.addPaneLine(Control::Memo3, std::to_string(i));
    }
    form.window.inform("после строк");
    form.window.addPaneLine(Control::Memo3, "a");
    form.window.addPaneLine(Control::Memo1, "b");
    form.window.addPaneLine(Control::Memo3, "c");
    return CommandResult::Completed;
}

class PaneAtBoxWindow : public ScriptedTfMain {
  public:
    using ScriptedTfMain::ScriptedTfMain;
    void inform(const std::string& message) override {
        // Reads the pane as the box opens: all 10000 lines must be there, and none of those added
        // after it.
        listingAtBox = paneLines(Control::Memo3);
        ScriptedTfMain::inform(message);
    }
    std::vector<std::string> listingAtBox;
};

TEST(TfMainBusyTest, PaneLinesAddedByACommandArriveInOrder) {
    constexpr std::array table = {HandlerEntry{Button1, &showManyLines}};
    PaneAtBoxWindow window(table);
    qobject_cast<QAbstractButton*>(window.widget(Button1))->click();

    std::vector<std::string> numbers;
    for (int i = 0; i < 10000; ++i) {
        numbers.push_back(std::to_string(i));
    }
    EXPECT_EQ(window.listingAtBox, numbers);
    // Memo3 ends with 10002 lines, "0" to "9999", then "a" and "c"; the "b" sent between them went
    // to Memo1 and must not disturb their order.
    numbers.insert(numbers.end(), {"a", "c"});
    EXPECT_EQ(window.paneLines(Memo3), numbers);
    EXPECT_EQ(window.paneLines(Memo1).back(), "b");
}

}  // namespace
}  // namespace pelgor::testing
