/*
 * Renders a sketch with its title block to PNG or SVG bytes and writes them to disk. The byte
 * functions draw into a memory buffer and throw when that fails, so the write functions reach the
 * file layer only with a finished picture. Both formats share the same painter, viewport and title
 * lines, and so show the same page.
 */
#include "render/sketch_image_export.hpp"

#include <algorithm>
#include <cctype>

#include <QBuffer>
#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>
#include <string_view>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/number_format.hpp"
#include "render/sketch_painter.hpp"

namespace pelgor {

namespace {

std::string bytesOf(const QByteArray& bytes) {
    // The size is passed explicitly because PNG data contains zero bytes, at which a plain C
    // string would end.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void cannotDraw(const std::filesystem::path& file) {
    throw IoError("Не удалось нарисовать " + file.string());
}

constexpr double MetresPerPixel = 0.0254 / 96;  // at 96 pixels to the inch

}  // namespace

std::string todayText() {
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

std::vector<std::string> titleBlockLines(const SketchTitle& title, const std::string& scaleLine) {
    std::vector<std::string> lines{title.heading};
    if (!title.object.empty()) {
        lines.push_back("Объект: " + title.object);
    }
    lines.push_back("Дата: " + title.date);
    lines.push_back(scaleLine);
    return lines;
}

std::vector<std::string> titleBlockLines(const SketchTitle& title, const TraverseSketch& sketch) {
    // A sketch without a round scale has its denominator worked out from `scale`, in pixels per
    // metre: at 1 pixel per metre, 1 / (1 × 0.0254 / 96) gives about 1:3780.
    const double denominator =
        sketch.scaleDenominator > 0 ? sketch.scaleDenominator : 1 / (sketch.scale * MetresPerPixel);
    return titleBlockLines(title,
                           "Масштаб 1:" + formatFixed(denominator, 0) + " (96 точек на дюйм)");
}

std::string sketchPngBytes(const std::filesystem::path& file, const TraverseSketch& sketch,
                           const SketchTitle& title) {
    // The casts drop any fraction of a pixel.
    QImage image(static_cast<int>(sketch.width), static_cast<int>(sketch.height),
                 QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it is filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintSketch(painter, sketch, pageViewport(sketch), titleBlockLines(title, sketch));
    // The painter must let go of the image before it is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        cannotDraw(file);
    }
    return bytesOf(bytes);
}

std::string sketchSvgBytes(const std::filesystem::path& file, const TraverseSketch& sketch,
                           const SketchTitle& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    // Its width and height in millimetres then print the page at its scale.
    svg.setResolution(96);
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(static_cast<int>(sketch.width), static_cast<int>(sketch.height)));
    // The view box keeps the exact page size in the sketch's own units, while the size above is in
    // whole pixels. At 96 to the inch a width of 1400 prints as about 370 mm.
    svg.setViewBox(QRectF(0, 0, sketch.width, sketch.height));
    svg.setTitle(QStringLiteral("Схема хода"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        cannotDraw(file);
    }
    paintSketch(painter, sketch, pageViewport(sketch), titleBlockLines(title, sketch));
    // Ending the painter completes the SVG text, so the bytes are taken only after it succeeds.
    if (!painter.end()) {
        cannotDraw(file);
    }
    return bytesOf(bytes);
}

// A picture is drawn into memory and reaches the disk through the file
// layer: written whole beside the file, checked, then put in its place; a
// failure keeps the system's reason.
void writeSketchPng(const std::filesystem::path& file, const TraverseSketch& sketch,
                    const SketchTitle& title) {
    files::writeBytes(file, sketchPngBytes(file, sketch, title), files::AtLink::Output);
}

void writeSketchSvg(const std::filesystem::path& file, const TraverseSketch& sketch,
                    const SketchTitle& title) {
    files::writeBytes(file, sketchSvgBytes(file, sketch, title), files::AtLink::Output);
}

void writeSketchPicture(const std::filesystem::path& file, const TraverseSketch& sketch,
                        const SketchTitle& title) {
    std::string extension = file.extension().string();
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
    // ".PNG" becomes ".png"; a name without an extension goes to SVG.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png") {
        writeSketchPng(file, sketch, title);
    } else {
        writeSketchSvg(file, sketch, title);
    }
}

}  // namespace pelgor
