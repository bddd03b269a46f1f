#pragma once

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace pelgor {

// Runs a command off the user-interface thread, so that the window stays
// painted while a long command works. The user-interface thread waits in an
// event loop of its own until the command ends: it paints, it refuses every
// click and key aimed at the window, and it does whatever the command asks
// of the window (onGuiThread) at once and in the order asked, so a command
// still runs as one straight sequence of steps.
class CommandRunner : public QObject {
    Q_OBJECT
  public:
    // How long a command runs before the window says it is busy.
    static constexpr std::chrono::milliseconds BusyDelay{250};

    explicit CommandRunner(QWidget& window);

    bool busy() const { return busy_; }

    // Runs `job` to its end. `showBusy(true)` is called once the command has
    // run for BusyDelay, together with the wait cursor; `showBusy(false)`
    // when it ends. An exception of the job is rethrown here.
    void run(const std::function<void()>& job, const std::function<void(bool)>& showBusy);

    // Runs `f` on the user-interface thread and waits for its result; at
    // once when called there. Exceptions reach the caller.
    template <typename F>
    auto onGuiThread(F&& f) -> std::invoke_result_t<F&> {
        using Result = std::invoke_result_t<F&>;
        if (QThread::currentThread() == thread()) {
            return f();
        }
        std::exception_ptr error;
        if constexpr (std::is_void_v<Result>) {
            blockingCall([&] {
                try {
                    f();
                } catch (...) {
                    error = std::current_exception();
                }
            });
            if (error) {
                std::rethrow_exception(error);
            }
        } else {
            std::optional<Result> result;
            blockingCall([&] {
                try {
                    result.emplace(f());
                } catch (...) {
                    error = std::current_exception();
                }
            });
            if (error) {
                std::rethrow_exception(error);
            }
            return std::move(*result);
        }
    }

    // While a box or dialog waits for the user, the ordinary cursor.
    class CursorPause {
      public:
        explicit CursorPause(CommandRunner& runner);
        ~CursorPause();
        CursorPause(const CursorPause&) = delete;
        CursorPause& operator=(const CursorPause&) = delete;

      private:
        CommandRunner& runner_;
    };

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void blockingCall(const std::function<void()>& call);
    void showWaitCursor();

    QWidget& window_;
    bool busy_ = false;
    bool due_ = false;  // the command has run longer than BusyDelay
    int pauses_ = 0;
    bool cursorShown_ = false;
};

}  // namespace pelgor
