#include "app/window_placement.hpp"

#include <algorithm>

namespace pelgor {

WindowPlacement placeWindow(QSize designed, const QRect& available, QSize frame,
                            int scrollBarExtent) {
    const QSize room = available.size() - frame;
    QSize client = designed;
    if (client.width() > room.width()) {
        client.setWidth(room.width());
        client.setHeight(client.height() + scrollBarExtent);
    }
    if (client.height() > room.height()) {
        client.setHeight(room.height());
        if (designed.width() <= room.width()) {
            client.setWidth(std::min(room.width(), client.width() + scrollBarExtent));
        }
    }
    client = client.boundedTo(room).expandedTo(QSize(1, 1));

    const QSize outer = client + frame;
    QPoint topLeft(available.x() + (available.width() - outer.width()) / 2,
                   available.y() + (available.height() - outer.height()) / 2);
    topLeft.setX(std::max(topLeft.x(), available.x()));
    topLeft.setY(std::max(topLeft.y(), available.y()));
    return {topLeft, client};
}

QRect keptOnScreen(QSize client, QPoint centre, const QRect& available, QSize frame) {
    const QSize size = client.boundedTo(available.size() - frame).expandedTo(QSize(1, 1));
    // The frame's sides and bottom are half its width each; its top holds
    // the title bar too.
    const int side = frame.width() / 2;
    const int titled = frame.height() - side;
    const auto within = [](int wanted, int low, int high) {
        return std::max(low, std::min(wanted, high));
    };
    const int left = within(centre.x() - size.width() / 2, available.left() + side,
                            available.left() + available.width() - side - size.width());
    const int top = within(centre.y() - size.height() / 2, available.top() + titled,
                           available.top() + available.height() - side - size.height());
    return {QPoint(left, top), size};
}

}  // namespace pelgor
