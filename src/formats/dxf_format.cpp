#include "formats/dxf_format.hpp"

#include <dl_dxf.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "traverse_tools/sketch_adjustment.hpp"

namespace pelgor {

namespace {

constexpr double LabelHeight = 2.0;  // metres on the ground
constexpr int Red = 1;
constexpr int Green = 3;
constexpr int Blue = 5;
constexpr int White = 7;
constexpr int Magenta = 6;
constexpr int Yellow = 2;

DL_Attributes on(std::string_view layer, int color) {
    return DL_Attributes(std::string(layer), color, 0, "CONTINUOUS", 1.0);
}

void writePoint(DL_Dxf& dxf, DL_WriterA& out, const ControlPoint& point, std::string_view layer,
                bool atHeight) {
    dxf.writePoint(out, DL_PointData(point.y, point.x, atHeight ? point.h : 0), on(layer, White));
    dxf.writeText(out,
                  DL_TextData(point.y + LabelHeight, point.x + LabelHeight, 0, 0, 0, 0, LabelHeight,
                              1.0, 0, 0, 0, dxfText(point.name), "STANDARD", 0),
                  on(DxfNameLayer, White));
}

void writeLine(DL_Dxf& dxf, DL_WriterA& out, const ControlPoint& a, const ControlPoint& b) {
    dxf.writeLine(out, DL_LineData(a.y, a.x, 0, b.y, b.x, 0), on(DxfOrientationLayer, Blue));
}

// dxflib writes only to a file it opens by name, and says nothing when a
// write fails. It is given an anonymous file in memory instead; its bytes
// then reach the disk through the file layer like every other file's.
class MemoryFile {
  public:
    MemoryFile() : fd_(::memfd_create("pelgor-dxf", MFD_CLOEXEC)) {
        if (fd_ < 0) {
            throw IoError("Не удалось создать файл " + std::string(DxfFile) +
                          " (нет памяти для его текста)");
        }
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::string name() const { return "/proc/self/fd/" + std::to_string(fd_); }

    // Everything written to it, or nothing when reading it back fails.
    std::optional<std::string> bytes() const {
        struct stat written {};
        if (::fstat(fd_, &written) != 0) {
            return std::nullopt;
        }
        std::string text(static_cast<std::size_t>(written.st_size), '\0');
        for (std::size_t offset = 0; offset < text.size();) {
            const ssize_t got = ::pread(fd_, text.data() + offset, text.size() - offset,
                                        static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                return std::nullopt;
            }
            offset += static_cast<std::size_t>(got);
        }
        return text;
    }

  private:
    int fd_;
};

constexpr std::string_view DxfEnd = "EOF\n";

// Room for "%.16f" of any double.
using RealText = std::array<char, 400>;

// The text of dxfRealText in `text`, ended by a NUL.
const char* realText(double value, RealText& text) {
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size() - 1, value,
                                            std::chars_format::fixed, 16);
    const std::string_view number(text.data(), error == std::errc() ? end : text.data());
    std::size_t length = number.size();
    if (const std::size_t dot = number.find('.'); dot != std::string_view::npos) {
        length = std::max(number.find_last_not_of('0'), dot + 1) + 1;
    }
    text[length] = '\0';
    return text.data();
}

// dxflib's writer flushes its stream after every real number, which costs
// a system call each: a million of them for a drawing of 84,000 stations.
// This one writes the same text (dxfRealText) and leaves the buffering to
// the stream.
class BufferedR12Writer : public DL_WriterA {
  public:
    explicit BufferedR12Writer(const std::string& path)
        : DL_WriterA(path.c_str(), DL_Codes::AC1009) {}

    void dxfReal(int gc, double value) const override {
        RealText text;
        dxfString(gc, realText(value, text));
    }
};

// A writer of R12 text to `path`. dxflib keeps the version it writes in the
// DL_Dxf object, set only by its own opening of a file: the file is opened
// that way first, then written by the buffered writer.
std::unique_ptr<DL_WriterA> r12Writer(DL_Dxf& dxf, const std::string& path) {
    const std::unique_ptr<DL_WriterA> versionSetter(dxf.out(path.c_str(), DL_Codes::AC1009));
    if (!versionSetter) {
        return nullptr;
    }
    versionSetter->close();
    auto writer = std::make_unique<BufferedR12Writer>(path);
    return writer->openFailed() ? nullptr : std::move(writer);
}

// The ellipses are one block, a closed polyline around the unit circle, and
// an insert of it per station, scaled by the semi-axes and turned to the long
// axis: a hundred thousand ellipses then cost a hundred thousand entities,
// not seven million vertices. Its entities take the insert's colour.
constexpr std::string_view EllipseBlock = "PELGOR_ELLIPSE";
constexpr int ByBlock = 0;

void writeEllipseBlock(DL_Dxf& dxf, DL_WriterA& out) {
    out.sectionBlocks();
    dxf.writeBlock(out, DL_BlockData(std::string(EllipseBlock), 0, 0, 0, 0));
    dxf.writePolyline(out, DL_PolylineData(DxfEllipseVertices, 0, 0, 1), on("0", ByBlock));
    for (int k = 0; k < DxfEllipseVertices; ++k) {
        const double t = 2 * std::numbers::pi * k / DxfEllipseVertices;
        dxf.writeVertex(out, DL_VertexData(std::cos(t), -std::sin(t), 0, 0));
    }
    dxf.writePolylineEnd(out);
    dxf.writeEndBlock(out, std::string(EllipseBlock));
    out.sectionEnd();
}

// The block's x axis turned onto the long axis: the drawing's x is the
// easting, so a direction α clockwise from north is 90° − α counterclockwise
// from x; its y axis then points across, to the left of the long axis.
void writeEllipse(DL_Dxf& dxf, DL_WriterA& out, const AdjustedStation& station, double factor,
                  const std::string& layer) {
    dxf.writeInsert(
        out,
        DL_InsertData(std::string(EllipseBlock), station.y, station.x, 0, station.a * factor,
                      station.b * factor, 1, 90 - station.alpha, 1, 1, 0, 0),
        on(layer, Magenta));
}

void writeEllipses(DL_Dxf& dxf, DL_WriterA& out, const DxfEllipses& ellipses,
                   const ControlPoint& start) {
    const std::string layer = dxfEllipseLayer(ellipses.factor);
    for (const AdjustedStation& station : ellipses.stations) {
        writeEllipse(dxf, out, station, ellipses.factor, layer);
    }
    // The factor stated beside the start point, where the drawing begins.
    dxf.writeText(out,
                  DL_TextData(start.y, start.x + 4 * LabelHeight, 0, 0, 0, 0, LabelHeight, 1.0, 0,
                              0, 0, dxfText(ellipseFactorText(ellipses.factor)), "STANDARD", 0),
                  on(layer, Magenta));
}

}  // namespace

std::string dxfEllipseLayer(double factor) {
    std::string number = timesText(factor);
    number = number.substr(0, number.find(' '));
    for (char& c : number) {
        c = c == '.' ? '_' : c;  // R12 names hold letters, digits, $, - and _ only
    }
    return "PELGOR_ELLIPSES_X" + number;
}

std::string dxfRealText(double value) {
    RealText text;
    return std::string(realText(value, text));
}

std::string dxfText(std::string_view utf8) {
    std::string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            text += utf8[i++];
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        std::uint32_t code = lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        std::array<char, 16> escape{};
        std::snprintf(escape.data(), escape.size(), "\\U+%04X", static_cast<unsigned>(code));
        text += escape.data();
        i += length;
    }
    return text;
}

std::string dxfDrawingText(const DxfDrawing& drawing, std::string_view fileName) {
    const MemoryFile memory;
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> out = r12Writer(dxf, memory.name());
    if (!out) {
        throw IoError("Не удалось создать файл " + std::string(fileName));
    }
    dxf.writeHeader(*out);
    out->sectionEnd();

    out->sectionTables();
    out->tableLinetypes(1);
    dxf.writeLinetype(*out, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    out->tableEnd();
    std::vector<std::pair<std::string_view, int>> layers{{DxfControlLayer, Red},
                                                         {DxfStationLayer, Green},
                                                         {DxfNameLayer, White},
                                                         {DxfTraverseLayer, Green},
                                                         {DxfOrientationLayer, Blue}};
    if (drawing.withNodes) {
        layers.emplace_back(DxfNodeLayer, Yellow);
    }
    out->tableLayers(static_cast<int>(layers.size()) + (drawing.ellipses ? 2 : 1));
    dxf.writeLayer(*out, DL_LayerData("0", 0), on("0", White));
    for (const auto& [name, color] : layers) {
        dxf.writeLayer(*out, DL_LayerData(std::string(name), 0), on(name, color));
    }
    if (drawing.ellipses) {
        const std::string layer = dxfEllipseLayer(drawing.ellipses->factor);
        dxf.writeLayer(*out, DL_LayerData(layer, 0), on(layer, Magenta));
    }
    out->tableEnd();
    out->sectionEnd();
    if (drawing.ellipses) {
        writeEllipseBlock(dxf, *out);
    }

    out->sectionEntities();
    for (const auto& [point, layer] : drawing.points) {
        writePoint(dxf, *out, point, layer, drawing.withHeights);
    }
    for (const auto& [from, to] : drawing.orientationLines) {
        writeLine(dxf, *out, from, to);
    }
    for (const auto& traverse : drawing.traverses) {
        const auto vertices = static_cast<int>(traverse.size());
        dxf.writePolyline(*out, DL_PolylineData(vertices, 0, 0, 0), on(DxfTraverseLayer, Green));
        for (const ControlPoint& point : traverse) {
            dxf.writeVertex(*out, DL_VertexData(point.y, point.x, 0, 0));
        }
        dxf.writePolylineEnd(*out);
    }
    if (drawing.ellipses) {
        writeEllipses(dxf, *out, *drawing.ellipses, drawing.ellipseNoteAt);
    }
    out->sectionEnd();
    out->dxfEOF();
    out->close();
    out.reset();
    // A write that failed stops the stream, so a whole text ends with its end mark.
    const std::optional<std::string> bytes = memory.bytes();
    if (!bytes || !bytes->ends_with(DxfEnd)) {
        throw IoError("Не удалось создать файл " + std::string(fileName) +
                      " (текст рисунка записан не полностью)");
    }
    return *bytes;
}

std::string traverseDxf(const TraversePoints& points, const DxfEllipses* ellipses,
                        bool withHeights) {
    DxfDrawing drawing;
    drawing.withHeights = withHeights;
    for (const ControlPoint* point : points.controlPoints()) {
        drawing.points.emplace_back(*point, DxfControlLayer);
    }
    for (const ControlPoint* point : points.newPoints()) {
        drawing.points.emplace_back(*point, DxfStationLayer);
    }
    if (points.kind.startOriented()) {
        drawing.orientationLines.push_back({points.startOrientation, points.start});
    }
    if (points.kind.endOriented()) {
        drawing.orientationLines.push_back({points.end, points.endOrientation});
    }
    drawing.traverses.push_back(points.traverseLine());
    drawing.ellipses = ellipses;
    drawing.ellipseNoteAt = points.start;
    return dxfDrawingText(drawing, DxfFile);
}

}  // namespace pelgor
