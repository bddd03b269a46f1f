// How the system window copes with a large system: the folder's sheets
// listed, every sheet ticked and computed off the interface thread, the
// tables filled and the system drawn. The interface thread's longest stall
// is measured by a 10 ms timer that notes how late it fires; the drawing's
// paint is timed with the whole system in view and zoomed in.
//
// The user's zoom and pan are timed from the event to the painted frame:
// wheel steps and mouse drags are sent to the drawing as the window system
// would send them, and each is followed by the paint it causes (targets:
// 50 ms at 8,000 stations, 200 ms at 84,000).
//
// Usage: system_window_bench FOLDER [PNG]   (a folder from bench/generate_network.py;
// PNG: the window as it was last painted, to look at what was measured)
// Run it on a display (xvfb-run) or on the offscreen platform.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/application_setup.hpp"
#include "app/sketch/sketch_view.hpp"
#include "app/system/system_window.hpp"
#include "render/sketch_painter.hpp"

namespace {

double milliseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

struct Spread {
    double median = 0;
    double longest = 0;
};

Spread spreadOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

// Sends `event` to the drawing and paints what it changed: the time from
// the event's arrival to the frame.
double eventToFrame(QWidget& drawing, QEvent& event) {
    QElapsedTimer timer;
    timer.start();
    QApplication::sendEvent(&drawing, &event);
    drawing.repaint();
    return milliseconds(timer);
}

// Eight wheel steps in, eight out, about the centre of the drawing.
Spread wheelSteps(QWidget& drawing) {
    const QPointF centre(drawing.width() / 2.0, drawing.height() / 2.0);
    std::vector<double> times;
    for (const int notch :
         {120, 120, 120, 120, 120, 120, 120, 120, -120, -120, -120, -120, -120, -120, -120, -120}) {
        QWheelEvent wheel(centre, drawing.mapToGlobal(centre), QPoint(), QPoint(0, notch),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        times.push_back(eventToFrame(drawing, wheel));
    }
    return spreadOf(times);
}

// A drag across the drawing in 20 moves of 15 pixels, each painted.
Spread dragSteps(QWidget& drawing) {
    QPointF at(drawing.width() / 2.0, drawing.height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, drawing.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&drawing, &press);
    std::vector<double> times;
    for (int i = 0; i < 20; ++i) {
        at += QPointF(15, 10);
        QMouseEvent move(QEvent::MouseMove, at, drawing.mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        times.push_back(eventToFrame(drawing, move));
    }
    QMouseEvent release(QEvent::MouseButtonRelease, at, drawing.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&drawing, &release);
    return spreadOf(times);
}

void printSpread(const char* what, const Spread& spread) {
    std::printf("%-34s %8.1f ms median, %6.1f ms longest\n", what, spread.median, spread.longest);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    pelgor::setUpApplication(application);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: system_window_bench FOLDER [PNG]\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    pelgor::SystemWindow window(argv[1], pelgor::defaultTolerances());
    window.show();
    QApplication::processEvents();
    std::printf("sheets listed and window shown: %8.1f ms (%zu sheets)\n", milliseconds(timer),
                window.listedSheets().size());

    // The interface thread's stalls: how late a 10 ms timer fires.
    QElapsedTimer sinceTick;
    double longestStall = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, milliseconds(sinceTick) - 10);
        sinceTick.restart();
    });

    window.tickAll();
    QEventLoop loop;
    // The result is shown on the interface thread: the ticker runs on a
    // little after it, so that a stall there is counted too.
    double shown = 0;
    QObject::connect(&window, &pelgor::SystemWindow::computed, &loop, [&] {
        shown = milliseconds(timer);
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
    });
    double clickReturned = 0;
    timer.restart();
    sinceTick.start();
    ticker.start();
    if (!window.compute()) {
        std::fprintf(stderr, "%s\n", window.status().toStdString().c_str());
        return 1;
    }
    clickReturned = milliseconds(timer);
    loop.exec();
    ticker.stop();
    if (window.computation() == nullptr) {
        std::fprintf(stderr, "%s\n", window.status().toStdString().c_str());
        return 1;
    }
    std::printf("\"Вычислить\" returns after:        %8.1f ms\n", clickReturned);
    std::printf("click to the tables and drawing:  %8.1f ms (%zu new points)\n", shown,
                window.computation()->rigorous.points.size());
    std::printf("longest stall of the interface:   %8.1f ms\n", longestStall);

    pelgor::SketchView& view = *window.view();
    view.fitToWindow();
    // The best of a few paints: the machine's load varies.
    const auto paint = [&] {
        double best = 1e9;
        for (int i = 0; i < 5; ++i) {
            timer.restart();
            (void)view.viewport()->grab();
            best = std::min(best, milliseconds(timer));
        }
        return best;
    };
    std::printf("paint of the whole system:        %8.1f ms\n", paint());
    timer.restart();
    const auto labels =
        pelgor::placeLabels(view.sketch(), view.sketchViewport(), pelgor::sketchFont(view.font()));
    std::printf("  of which placing the %5zu labels: %6.1f ms\n", labels.size(),
                milliseconds(timer));
    view.zoomAbout(QPointF(view.viewport()->width() / 2.0, view.viewport()->height() / 2.0), 8);
    std::printf("paint zoomed in eightfold:        %8.1f ms\n", paint());
    {
        QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        timer.restart();
        pelgor::paintSketch(painter, view.sketch(), view.sketchViewport());
        std::printf("  paintSketch alone:              %8.1f ms (zoom %.2f)\n", milliseconds(timer),
                    view.zoom());
    }
    view.fitToWindow();
    QWidget& drawing = *view.viewport();
    printSpread("wheel step to frame, whole system:", wheelSteps(drawing));
    printSpread("drag step to frame, whole system:", dragSteps(drawing));
    view.fitToWindow();
    view.zoomAbout(QPointF(drawing.width() / 2.0, drawing.height() / 2.0), 8);
    printSpread("wheel step to frame, zoomed in:", wheelSteps(drawing));
    printSpread("drag step to frame, zoomed in:", dragSteps(drawing));
    view.fitToWindow();

    timer.restart();
    window.selectSheet(0);
    QApplication::processEvents();
    std::printf("a chain selected in the tables:   %8.1f ms\n", milliseconds(timer));
    if (argc == 3) {
        QTimer::singleShot(300, &loop, &QEventLoop::quit);  // past the hand's pause
        loop.exec();
        window.grab().save(QString::fromLocal8Bit(argv[2]));
    }
    return 0;
}
