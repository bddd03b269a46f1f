#include "raw/m5_reader.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/text_reader.hpp"
#include "raw/raw_fields.hpp"
#include "raw/raw_lines.hpp"
#include "raw/survey_builder.hpp"

namespace pelgor::raw {

namespace {

constexpr std::string_view Format = "M5";
constexpr std::string_view LineStart = "For M5";

// Where the point block's information, code and point number start by
// default (1-based, as the header states them), and their widths.
constexpr std::size_t InformationStart = 1;
constexpr std::size_t PointStart = 16;
constexpr std::size_t InformationWidth = 7;
constexpr std::size_t PointWidth = 12;
constexpr std::size_t BlockWidth = 27;

// One value block: type identifier, value and unit.
struct ValueBlock {
    std::string_view type;
    std::string_view value;
    std::string_view unit;
    std::string_view text;  // as written, for messages
};

std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    while (!(text = trimmed(text)).empty()) {
        std::size_t end = 0;
        while (end < text.size() && !isBlankOrControl(text[end])) {
            ++end;
        }
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// A number with its unit written against it ("74968.796m") is split where
// the digits end.
ValueBlock blockOf(std::string_view text) {
    const std::vector<std::string_view> words = wordsOf(text);
    ValueBlock block{{}, {}, {}, trimmed(text)};
    if (words.empty()) {
        return block;
    }
    block.type = words[0];
    if (words.size() > 1) {
        block.value = words[1];
        block.unit = words.size() > 2 ? words[2] : std::string_view();
        if (words.size() == 2) {
            const std::size_t unitStart = block.value.find_first_not_of("+-.0123456789");
            if (unitStart != std::string_view::npos && unitStart > 0) {
                block.unit = block.value.substr(unitStart);
                block.value = block.value.substr(0, unitStart);
            }
        }
    }
    return block;
}

// The pieces of a line between its separators, untrimmed: the point block
// has fixed positions.
std::vector<std::string_view> piecesOf(std::string_view line) {
    std::vector<std::string_view> pieces;
    while (true) {
        const std::size_t end = line.find('|');
        pieces.push_back(line.substr(0, end));
        if (end == std::string_view::npos) {
            return pieces;
        }
        line.remove_prefix(end + 1);
    }
}

std::string_view slice(std::string_view text, std::size_t start, std::size_t width) {
    return start < text.size() ? text.substr(start, width) : std::string_view();
}

struct M5Line {
    std::string_view kind;   // "PI1", "TI ", ...
    std::string_view block;  // the 27 characters after it
    std::vector<ValueBlock> values;
};

class M5Reader {
  public:
    void take(std::string_view text, std::size_t number) {
        line_ = number;
        if (!trimmed(text).starts_with(LineStart)) {
            refuseField(at(), text, "строка не похожа на строку M5 (\"For M5|Adr …\")");
        }
        const std::vector<std::string_view> pieces = piecesOf(trimmed(text));
        M5Line line;
        if (pieces.size() > 2) {
            line.kind = slice(pieces[2], 0, 3);
            line.block = slice(pieces[2], 4, BlockWidth);
        }
        for (std::size_t i = 3; i < pieces.size() && i < 6; ++i) {
            line.values.push_back(blockOf(pieces[i]));
        }
        if (line.kind.starts_with("PI") || line.kind.starts_with("KD")) {
            pointLine(line);
        } else {
            textLine(line);
        }
    }

    Survey finish() && { return std::move(builder_).finish(); }

  private:
    RecordPlace at() const { return builder_.at(line_); }

    const ValueBlock* find(const M5Line& line, std::string_view type) const {
        for (const ValueBlock& block : line.values) {
            if (block.type == type) {
                return &block;
            }
        }
        return nullptr;
    }

    AngleUnit angleUnit(const ValueBlock& block) const {
        const std::string_view unit = block.unit;
        if (unit == "gon" || unit == "grd") {
            return AngleUnit::Gons;
        }
        if (unit == "DEG" || unit == "deg") {
            return AngleUnit::Degrees;
        }
        if (unit == "DMS") {
            return AngleUnit::Dms;
        }
        if (unit == "mil") {
            return AngleUnit::Mils;
        }
        refuseField(at(), block.text, "единица угла не известна программе (gon, DEG, DMS, mil)");
    }

    LengthUnit lengthUnit(const ValueBlock& block) const {
        if (block.unit == "m") {
            return LengthUnit::Metres;
        }
        if (block.unit == "ft") {
            return LengthUnit::Feet;
        }
        refuseField(at(), block.text, "единица длины не известна программе (m, ft)");
    }

    std::optional<double> angle(const M5Line& line, std::string_view type) const {
        const ValueBlock* block = find(line, type);
        return block ? angleField(at(), block->value, angleUnit(*block), block->text)
                     : std::nullopt;
    }

    std::optional<double> length(const M5Line& line, std::string_view type) const {
        const ValueBlock* block = find(line, type);
        return block ? lengthField(at(), block->value, lengthUnit(*block), block->text)
                     : std::nullopt;
    }

    std::optional<double> distance(const M5Line& line, std::string_view type) const {
        const ValueBlock* block = find(line, type);
        return block ? distanceField(at(), block->value, lengthUnit(*block), block->text)
                     : std::nullopt;
    }

    // The header's positions of the information (20) and the point (22).
    void readMarking(const M5Line& line) {
        readPosition(line, "20", InformationWidth, informationStart_);
        readPosition(line, "22", PointWidth, pointStart_);
    }

    void readPosition(const M5Line& line, std::string_view type, std::size_t width,
                      std::size_t& start) const {
        const ValueBlock* block = find(line, type);
        if (!block) {
            return;
        }
        double value = 0;
        if (!parseFileNumber(block->value, value) || value < 1 || value != std::floor(value) ||
            value + static_cast<double>(width) - 1 > static_cast<double>(BlockWidth)) {
            refuseField(at(), block->text, "положение в блоке точки вне 1–27");
        }
        start = static_cast<std::size_t>(value);
    }

    void readHeights(const M5Line& line) {
        if (const std::optional<double> target = length(line, "th")) {
            targetHeight_ = target;
        }
        if (const std::optional<double> instrument = length(line, "ih")) {
            Setup* setup = builder_.current();
            if (setup && setup->readings.empty()) {
                setup->instrumentHeight = instrument;
            } else {
                pendingInstrumentHeight_ = instrument;
            }
        }
    }

    void textLine(const M5Line& line) {
        readMarking(line);
        readHeights(line);
    }

    void pointLine(const M5Line& line) {
        const std::string_view information =
            trimmed(slice(line.block, informationStart_ - 1, InformationWidth));
        const std::string point(trimmed(slice(line.block, pointStart_ - 1, PointWidth)));
        if (information == "S") {
            Setup& setup = builder_.startSetup(point, line_);
            setup.instrumentHeight = pendingInstrumentHeight_;
            pendingInstrumentHeight_.reset();
            setup.coordinates.height = length(line, "Z");
            readHeights(line);
            return;
        }
        readHeights(line);
        if (!information.empty() || !measures(line)) {
            return;
        }
        for (const char* other : {"V2", "V3", "V4"}) {
            if (const ValueBlock* block = find(line, other)) {
                refuseField(at(), block->text,
                            "вертикальный угол не зенитный, программа читает только V1 "
                            "(переключите прибор на зенитные углы)");
            }
        }
        Reading reading;
        reading.target = point;
        reading.line = line_;
        reading.horizontal = angle(line, "Hz");
        reading.zenith = angle(line, "V1");
        reading.slopeDistance = distance(line, "SD");
        reading.horizontalDistance = distance(line, "HD");
        reading.targetHeight = targetHeight_;
        builder_.addReading(std::move(reading));
    }

    bool measures(const M5Line& line) const {
        for (const char* type : {"Hz", "V1", "V2", "V3", "V4", "SD", "HD"}) {
            if (find(line, type)) {
                return true;
            }
        }
        return false;
    }

    SurveyBuilder builder_{Format};
    std::size_t line_ = 0;
    std::size_t informationStart_ = InformationStart;
    std::size_t pointStart_ = PointStart;
    std::optional<double> targetHeight_;
    std::optional<double> pendingInstrumentHeight_;
};

}  // namespace

Survey readM5(std::string_view text) {
    return readLineByLine<M5Reader>(text);
}

}  // namespace pelgor::raw
