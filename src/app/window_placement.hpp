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

}  // namespace pelgor
