#include "gsi/field_book.hpp"

#include <cmath>

#include "core/number_format.hpp"
#include "gsi/gsi_words.hpp"
#include "raw/raw_refusal.hpp"
#include "raw/survey_builder.hpp"

namespace pelgor::gsi {

namespace {

// Word indexes the field book uses.
enum Word : int {
    PointName = 11,
    HorizontalCircle = 21,
    VerticalCircle = 22,
    SlopeDistance = 31,
    HorizontalDistance = 32,
    CodeBlock = 41,
    CodeStation = 42,
    CodeInstrumentHeight = 43,
    StationEasting = 84,
    StationNorthing = 85,
    StationHeight = 86,
    TargetHeight = 87,
    InstrumentHeight = 88,
};

std::string lineNamed(std::size_t line) {
    return "Строка " + std::to_string(line) + " файла GSI";
}

double circle(double degrees) {
    const double reduced = std::fmod(degrees, 360.0);
    return reduced < 0 ? reduced + 360.0 : reduced;
}

std::optional<double> angle(const GsiBlock& block, int index) {
    const GsiWord* word = block.find(index);
    return word ? std::optional(circle(angleDegrees(*word, block.line))) : std::nullopt;
}

std::optional<double> length(const GsiBlock& block, int index) {
    const GsiWord* word = block.find(index);
    return word ? std::optional(lengthMetres(*word, block.line)) : std::nullopt;
}

// A distance of zero or less was not measured; it would reach the sheet as a
// leg no computation can take.
std::optional<double> distance(const GsiBlock& block, int index) {
    const std::optional<double> value = length(block, index);
    if (value && !(*value > 0)) {
        throw raw::RawRefusal(lineNamed(block.line) + ", слово \"" +
                              std::string(block.find(index)->text) + "\": расстояние " +
                              formatFixed(*value, 3) + " м не больше нуля, такого измерения нет");
    }
    return value;
}

std::string requiredName(const GsiBlock& block, int index, std::string_view what) {
    const GsiWord* word = block.find(index);
    if (!word) {
        throw raw::RawRefusal(lineNamed(block.line) + ": " + std::string(what) +
                              " без имени (слово " + std::to_string(index) + ")");
    }
    return pointName(*word);
}

bool holdsMeasurement(const GsiBlock& block) {
    return block.find(HorizontalCircle) || block.find(VerticalCircle) ||
           block.find(SlopeDistance) || block.find(HorizontalDistance);
}

bool holdsStationData(const GsiBlock& block) {
    return block.find(StationEasting) || block.find(StationNorthing) || block.find(StationHeight) ||
           block.find(InstrumentHeight);
}

Reading readingOf(const GsiBlock& block) {
    Reading reading;
    reading.target = requiredName(block, PointName, "измерение");
    reading.line = block.line;
    reading.horizontal = angle(block, HorizontalCircle);
    reading.zenith = angle(block, VerticalCircle);
    reading.slopeDistance = distance(block, SlopeDistance);
    reading.horizontalDistance = distance(block, HorizontalDistance);
    reading.targetHeight = length(block, TargetHeight);
    return reading;
}

}  // namespace

raw::Survey readFieldBook(std::string_view gsiText) {
    raw::SurveyBuilder survey("GSI");
    forEachGsiBlock(gsiText, [&](const GsiBlock& block) {
        if (block.isCodeBlock()) {
            if (const GsiWord* station = block.find(CodeStation)) {
                Setup& setup = survey.startSetup(pointName(*station), block.line);
                if (const GsiWord* height = block.find(CodeInstrumentHeight)) {
                    setup.instrumentHeight = codeBlockLength(*height, block.line);
                }
            }
        } else if (holdsMeasurement(block)) {
            survey.addReading(readingOf(block));
        } else if (holdsStationData(block)) {
            Setup& setup =
                survey.startSetup(requiredName(block, PointName, "постановка прибора"), block.line);
            setup.instrumentHeight = length(block, InstrumentHeight);
            setup.coordinates = {length(block, StationEasting), length(block, StationNorthing),
                                 length(block, StationHeight)};
        }
    });
    return std::move(survey).finish();
}

}  // namespace pelgor::gsi
