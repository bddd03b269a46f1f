#include "render/sketch_image_export.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>
#include <string_view>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "render/sketch_painter.hpp"

namespace pelgor {

namespace {

[[noreturn]] void notDrawn(const std::filesystem::path& file) {
    throw IoError("Не удалось записать рисунок \"" + file.string() + "\"");
}

void writeDrawing(const std::filesystem::path& file, const QByteArray& bytes) {
    files::writeBytes(file,
                      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

void writeSketchPng(const std::filesystem::path& file, const TraverseSketch& sketch) {
    QImage image(static_cast<int>(sketch.width), static_cast<int>(sketch.height),
                 QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintSketch(painter, sketch);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        notDrawn(file);
    }
    buffer.close();
    writeDrawing(file, bytes);
}

void writeSketchSvg(const std::filesystem::path& file, const TraverseSketch& sketch) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(static_cast<int>(sketch.width), static_cast<int>(sketch.height)));
    svg.setViewBox(QRectF(0, 0, sketch.width, sketch.height));
    svg.setTitle(QStringLiteral("Схема хода"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        notDrawn(file);
    }
    paintSketch(painter, sketch);
    if (!painter.end()) {
        notDrawn(file);
    }
    buffer.close();
    writeDrawing(file, bytes);
}

}  // namespace pelgor
