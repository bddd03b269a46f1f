#pragma once

#include <QRect>
#include <QSize>

namespace pelgor {

// Where the main window goes on a screen: at its designed size in the
// centre of a screen that holds it, otherwise as large as the screen allows
// and fully on it, its content then scrolling (the room of a scroll bar is
// added across a side that is cut, so only the cut side scrolls).
struct WindowPlacement {
    QPoint topLeft;  // of the window with its frame, as QWidget::move takes it
    QSize clientSize;
};

// `available`: the screen less its task bars; `frame`: what the window
// manager adds around the client area (left + right, top + bottom).
WindowPlacement placeWindow(QSize designed, const QRect& available, QSize frame,
                            int scrollBarExtent);

// What a window manager adds around a window's client area, where the
// system does not say before the window is shown (left + right, top + bottom).
inline constexpr QSize FrameAllowance(16, 40);

// A window of `client` size wanted with its centre at `centre`, made to fit
// whole on the screen: no larger than `available` less the frame, and moved
// onto it. Gives the client area's rectangle, as QWidget::setGeometry takes it.
QRect keptOnScreen(QSize client, QPoint centre, const QRect& available,
                   QSize frame = FrameAllowance);

}  // namespace pelgor
