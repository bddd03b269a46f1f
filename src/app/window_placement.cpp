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

}  // namespace pelgor
