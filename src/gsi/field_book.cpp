#include "gsi/field_book.hpp"

#include <cmath>

#include "gsi/gsi_refusal.hpp"
#include "gsi/gsi_words.hpp"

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

std::string requiredName(const GsiBlock& block, int index, std::string_view what) {
    const GsiWord* word = block.find(index);
    if (!word) {
        throw GsiRefusal(lineNamed(block.line) + ": " + std::string(what) + " без имени (слово " +
                         std::to_string(index) + ")");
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

Setup codeBlockSetup(const GsiBlock& block) {
    Setup setup;
    setup.station = pointName(*block.find(CodeStation));
    setup.line = block.line;
    setup.marking = SetupMarking::CodeBlock;
    if (const GsiWord* height = block.find(CodeInstrumentHeight)) {
        setup.instrumentHeight = lengthFromText(*height, block.line);
    }
    return setup;
}

Setup stationDataSetup(const GsiBlock& block) {
    Setup setup;
    setup.station = requiredName(block, PointName, "постановка прибора");
    setup.line = block.line;
    setup.marking = SetupMarking::StationData;
    setup.instrumentHeight = length(block, InstrumentHeight);
    setup.coordinates = {length(block, StationEasting), length(block, StationNorthing),
                         length(block, StationHeight)};
    return setup;
}

Reading readingOf(const GsiBlock& block) {
    Reading reading;
    reading.target = requiredName(block, PointName, "измерение");
    reading.line = block.line;
    reading.horizontal = angle(block, HorizontalCircle);
    reading.zenith = angle(block, VerticalCircle);
    reading.slopeDistance = length(block, SlopeDistance);
    reading.horizontalDistance = length(block, HorizontalDistance);
    reading.targetHeight = length(block, TargetHeight);
    if (reading.slopeDistance && !reading.zenith && !reading.horizontalDistance) {
        throw GsiRefusal(lineNamed(block.line) +
                         ": наклонное расстояние без зенитного угла (слово 22) нельзя привести к "
                         "горизонту");
    }
    return reading;
}

}  // namespace

std::vector<Setup> readFieldBook(std::string_view gsiText) {
    std::vector<Setup> setups;
    for (const GsiBlock& block : readGsiBlocks(gsiText)) {
        if (block.isCodeBlock()) {
            if (block.find(CodeStation)) {
                setups.push_back(codeBlockSetup(block));
            }
        } else if (holdsMeasurement(block)) {
            if (setups.empty()) {
                throw GsiRefusal(lineNamed(block.line) +
                                 ": измерение до первой постановки прибора на станцию");
            }
            setups.back().readings.push_back(readingOf(block));
        } else if (holdsStationData(block)) {
            setups.push_back(stationDataSetup(block));
        }
    }
    return setups;
}

}  // namespace pelgor::gsi
