#include "render/sketch_image_export.hpp"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>

#include "render/sketch_painter.hpp"

namespace pelgor {

namespace {

QString qtPath(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

}  // namespace

bool writeSketchPng(const std::filesystem::path& file, const TraverseSketch& sketch) {
    QImage image(static_cast<int>(sketch.width), static_cast<int>(sketch.height),
                 QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintSketch(painter, sketch);
    painter.end();
    return image.save(qtPath(file), "PNG");
}

bool writeSketchSvg(const std::filesystem::path& file, const TraverseSketch& sketch) {
    QSvgGenerator svg;
    svg.setFileName(qtPath(file));
    svg.setSize(QSize(static_cast<int>(sketch.width), static_cast<int>(sketch.height)));
    svg.setViewBox(QRectF(0, 0, sketch.width, sketch.height));
    svg.setTitle(QStringLiteral("Схема хода"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        return false;
    }
    paintSketch(painter, sketch);
    return painter.end();
}

}  // namespace pelgor
