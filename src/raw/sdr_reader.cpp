#include "raw/sdr_reader.hpp"

#include <optional>
#include <string>

#include "raw/raw_fields.hpp"
#include "raw/raw_lines.hpp"
#include "raw/survey_builder.hpp"

namespace pelgor::raw {

namespace {

constexpr std::string_view Format = "SDR";

// Field widths of the two layouts; every record starts with its two-digit
// type and a two-letter derivation code.
struct Layout {
    std::size_t name = 0;
    std::size_t number = 0;
};
constexpr Layout Sdr33{16, 16};
constexpr Layout Sdr2x{4, 10};
constexpr std::size_t RecordStart = 4;

// Header columns, counted from 0.
constexpr std::size_t VersionColumn = 4;
constexpr std::size_t VersionWidth = 16;
constexpr std::size_t AngleUnitColumn = 40;
constexpr std::size_t DistanceUnitColumn = 41;
constexpr std::size_t CoordinateOrderColumn = 44;
constexpr std::size_t VerticalZeroColumn = 50;

// The fixed-width fields of one record, taken one after another.
class Columns {
  public:
    Columns(std::string_view line, Layout layout) : line_(line), layout_(layout) {}

    std::string_view name() { return take(layout_.name); }
    std::string_view number() { return take(layout_.number); }

  private:
    std::string_view take(std::size_t width) {
        const std::string_view field =
            position_ < line_.size() ? line_.substr(position_, width) : std::string_view();
        position_ += width;
        return field;
    }

    std::string_view line_;
    Layout layout_;
    std::size_t position_ = RecordStart;
};

char columnOf(std::string_view line, std::size_t column) {
    return column < line.size() ? line[column] : ' ';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

class SdrReader {
  public:
    void take(std::string_view line, std::size_t number) {
        line_ = number;
        if (line.size() < 2 || !isDigit(line[0]) || !isDigit(line[1])) {
            refuseField(at(), line, "строка не похожа на запись SDR (две цифры типа записи)");
        }
        const std::string_view type = line.substr(0, 2);
        if (type == "00") {
            header(line);
        } else if (type == "01") {
            instrument(line);
        } else if (type == "02") {
            station(line);
        } else if (type == "03") {
            target(line);
        } else if (type == "09") {
            observation(line);
        }
    }

    Survey finish() && { return std::move(builder_).finish(); }

  private:
    RecordPlace at() const { return builder_.at(line_); }

    void header(std::string_view line) {
        const std::string_view version =
            trimmed(VersionColumn < line.size() ? line.substr(VersionColumn, VersionWidth)
                                                : std::string_view());
        if (version.starts_with("SDR33")) {
            layout_ = Sdr33;
        } else if (version.starts_with("SDR2")) {
            layout_ = Sdr2x;
        } else {
            refuseField(at(), version, "версия SDR не известна программе (SDR33 или SDR2x)");
        }
        switch (columnOf(line, AngleUnitColumn)) {
            case '1':
                angles_ = AngleUnit::Degrees;
                break;
            case '2':
                angles_ = AngleUnit::Gons;
                break;
            case '4':
                angles_ = AngleUnit::Mils;
                break;
            default:
                refuseAt(at(),
                         "единицы углов в колонке 41 заголовка не известны программе "
                         "(1 градусы, 2 гоны, 4 тысячные)");
        }
        switch (columnOf(line, DistanceUnitColumn)) {
            case '1':
                lengths_ = LengthUnit::Metres;
                break;
            case '2':
                lengths_ = LengthUnit::Feet;
                break;
            default:
                refuseAt(at(),
                         "единицы расстояний в колонке 42 заголовка не известны программе "
                         "(1 метры, 2 футы)");
        }
        eastingFirst_ = columnOf(line, CoordinateOrderColumn) == '2';
    }

    void instrument(std::string_view line) {
        const char zero = columnOf(line, VerticalZeroColumn);
        if (zero == '2') {
            fromHorizon_ = true;
        } else if (zero == '1' || zero == ' ') {
            fromHorizon_ = false;
        } else {
            refuseAt(at(),
                     "начало отсчета вертикальных углов в колонке 51 не известно программе "
                     "(1 зенит, 2 горизонт)");
        }
    }

    void requireHeader() const {
        if (!layout_) {
            refuseAt(at(), "запись до заголовка 00NM, объявляющего версию и единицы");
        }
    }

    std::optional<double> length(std::string_view field) const {
        return lengthField(at(), field, *lengths_, field);
    }

    void station(std::string_view line) {
        requireHeader();
        Columns columns(line, *layout_);
        const std::string_view name = trimmed(columns.name());
        std::optional<double> northing = length(columns.number());
        std::optional<double> easting = length(columns.number());
        if (eastingFirst_) {
            std::swap(northing, easting);
        }
        const std::optional<double> height = length(columns.number());
        Setup& setup = builder_.startSetup(std::string(name), line_);
        setup.coordinates = {easting, northing, height};
        setup.instrumentHeight = length(columns.number());
    }

    void target(std::string_view line) {
        requireHeader();
        Columns columns(line, *layout_);
        targetHeight_ = length(columns.number());
    }

    void observation(std::string_view line) {
        requireHeader();
        Columns columns(line, *layout_);
        const std::string station(trimmed(columns.name()));
        const Setup* setup = builder_.current();
        if (!station.empty() && (!setup || setup->station != station)) {
            builder_.startSetup(station, line_);
        }
        Reading reading;
        reading.target = std::string(trimmed(columns.name()));
        reading.line = line_;
        const std::string_view derivation = line.substr(2, 2);
        if (derivation == "F1") {
            reading.face = Face::Left;
        } else if (derivation == "F2") {
            reading.face = Face::Right;
        }
        const std::string_view slope = columns.number();
        reading.slopeDistance = distanceField(at(), slope, *lengths_, slope);
        const std::string_view vertical = columns.number();
        reading.zenith = angleField(at(), vertical, *angles_, vertical);
        if (reading.zenith && fromHorizon_) {
            reading.zenith = onCircle(90.0 - *reading.zenith);
        }
        const std::string_view horizontal = columns.number();
        reading.horizontal = angleField(at(), horizontal, *angles_, horizontal);
        reading.targetHeight = targetHeight_;
        builder_.addReading(std::move(reading));
    }

    SurveyBuilder builder_{Format};
    std::size_t line_ = 0;
    std::optional<Layout> layout_;
    std::optional<AngleUnit> angles_;
    std::optional<LengthUnit> lengths_;
    bool eastingFirst_ = false;
    bool fromHorizon_ = false;
    std::optional<double> targetHeight_;
};

}  // namespace

Survey readSdr(std::string_view text) {
    return readLineByLine<SdrReader>(text);
}

}  // namespace pelgor::raw
