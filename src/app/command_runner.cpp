#include "app/command_runner.hpp"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <thread>

namespace pelgor {

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
    }
}

}  // namespace

CommandRunner::CommandRunner(QWidget& window) : QObject(&window), window_(window) {}

void CommandRunner::run(const std::function<void()>& job,
                        const std::function<void(bool)>& showBusy) {
    busy_ = true;
    due_ = false;
    qApp->installEventFilter(this);

    QEventLoop loop;
    QTimer delay;
    delay.setSingleShot(true);
    connect(&delay, &QTimer::timeout, this, [this, &showBusy] {
        due_ = true;
        showBusy(true);
        showWaitCursor();
    });
    delay.start(BusyDelay);

    std::exception_ptr error;
    std::thread worker([&] {
        try {
            job();
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();

    delay.stop();
    const bool wasDue = due_;
    busy_ = false;
    due_ = false;
    showWaitCursor();
    qApp->removeEventFilter(this);
    if (wasDue) {
        showBusy(false);
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

void CommandRunner::blockingCall(const std::function<void()>& call) {
    QMetaObject::invokeMethod(this, call, Qt::BlockingQueuedConnection);
}

void CommandRunner::showWaitCursor() {
    const bool wanted = busy_ && due_ && pauses_ == 0;
    if (wanted == cursorShown_) {
        return;
    }
    if (wanted) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
    cursorShown_ = wanted;
}

bool CommandRunner::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!busy_ || widget == nullptr || widget->window() != &window_) {
        return false;  // boxes and other windows take their input as usual
    }
    if (event->type() == QEvent::Close) {
        event->ignore();  // the window outlives the command it runs
        return true;
    }
    return isUserInput(event->type());
}

CommandRunner::CursorPause::CursorPause(CommandRunner& runner) : runner_(runner) {
    ++runner_.pauses_;
    runner_.showWaitCursor();
}

CommandRunner::CursorPause::~CursorPause() {
    --runner_.pauses_;
    runner_.showWaitCursor();
}

}  // namespace pelgor
