#pragma once

// Writes GSI files in the tests from a known traverse: its angles and legs
// as the field book should give them back, read by an instrument whose
// circle is turned between the sets and which has a small collimation and
// index error of its own.

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelgor::testing {

// The truth the readings are made from.
struct KnownTraverse {
    std::optional<std::string> startOrientation;
    std::vector<std::string> setups;
    std::vector<double> angles;  // degrees, at every setup with two neighbours in the sheet
    std::vector<double> legs;    // metres, leg i from setup i to setup i + 1
    std::optional<std::string> endOrientation;
};

enum class Marking { CodeBlock, StationData };

struct GsiStyle {
    bool wide = false;      // GSI-16
    char angleUnit = '2';   // 2 gon, 3 degrees, 4 DDD.MMSSS, 5 mil
    char lengthUnit = '0';  // 0 mm, 1 ft/1000, 6 0.1 mm, 7 ft/10000, 8 0.01 mm
    Marking marking = Marking::CodeBlock;
    int sets = 1;
    bool bothFaces = true;
    bool slope = false;        // slope distances with their zenith angles, else horizontal
    double collimation = 3.0;  // seconds
    double indexError = -4.0;  // seconds
    // The code block's instrument height as firmware writes it: whole
    // millimetres without a unit ("1550"), else metres with a point.
    bool heightInMillimetres = false;
};

// One reading as it will be written; a test may change it on the way.
struct TestReading {
    std::string setup;
    std::string target;
    int set = 1;  // from 1
    bool faceRight = false;
    double horizontal = 0;           // degrees
    double zenith = 0;               // degrees
    std::optional<double> distance;  // metres: slope or horizontal, as the style says
};
using ReadingTweak = std::function<void(TestReading&)>;

inline std::string gsiWord(const GsiStyle& style, int index, const std::string& info,
                           const std::string& data, bool negative = false) {
    const std::size_t width = style.wide ? 16 : 8;
    std::string padded = data.size() < width ? std::string(width - data.size(), '0') + data : data;
    char head[8];
    std::snprintf(head, sizeof head, "%02d", index);
    return std::string(head) + info + (negative ? "-" : "+") + padded + " ";
}

inline std::string digits(std::int64_t value) {
    return std::to_string(value);
}

inline std::string angleData(double degrees, char unit) {
    switch (unit) {
        case '2':
            return digits(std::llround(degrees / 0.9 * 1e5));
        case '3':
            return digits(std::llround(degrees * 1e5));
        case '4': {
            const std::int64_t tenths = std::llround(degrees * 36000);
            return digits(tenths / 36000 * 100000 + tenths / 600 % 60 * 1000 + tenths % 600);
        }
        default:
            return digits(std::llround(degrees * 6400 / 360 * 1e4));
    }
}

inline std::string lengthData(double metres, char unit) {
    switch (unit) {
        case '0':
            return digits(std::llround(metres * 1e3));
        case '1':
            return digits(std::llround(metres / 0.3048 * 1e3));
        case '6':
            return digits(std::llround(metres * 1e4));
        case '7':
            return digits(std::llround(metres / 0.3048 * 1e4));
        default:
            return digits(std::llround(metres * 1e5));
    }
}

inline double circle(double degrees) {
    const double reduced = std::fmod(degrees, 360.0);
    return reduced < 0 ? reduced + 360.0 : reduced;
}

class GsiFileWriter {
  public:
    explicit GsiFileWriter(GsiStyle style) : style_(style) {}

    std::string text;

    void line(const std::string& words) {
        std::string line = words;
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        text += (style_.wide ? "*" : "") + line + "\r\n";
    }

    std::string block() {
        char number[8];
        std::snprintf(number, sizeof number, "%04d", ++blocks_ % 10000);
        return number;
    }

    void setup(const std::string& station) {
        if (style_.marking == Marking::CodeBlock) {
            line(gsiWord(style_, 41, block(), "1") + gsiWord(style_, 42, "....", station) +
                 gsiWord(style_, 43, "....", style_.heightInMillimetres ? "1550" : "1.550"));
        } else {
            const std::string unit = std::string("..1") + style_.lengthUnit;
            line(gsiWord(style_, 11, block(), station) +
                 gsiWord(style_, 84, unit, lengthData(500.0, style_.lengthUnit)) +
                 gsiWord(style_, 85, unit, lengthData(600.0, style_.lengthUnit)) +
                 gsiWord(style_, 86, unit, lengthData(150.0, style_.lengthUnit)) +
                 gsiWord(style_, 88, unit, lengthData(1.55, style_.lengthUnit)));
        }
    }

    void reading(const TestReading& reading) {
        const std::string angleInfo = std::string(".10") + style_.angleUnit;
        const std::string lengthInfo = std::string("..0") + style_.lengthUnit;
        std::string words =
            gsiWord(style_, 11, block(), reading.target) +
            gsiWord(style_, 21, angleInfo,
                    angleData(circle(reading.horizontal), style_.angleUnit)) +
            gsiWord(style_, 22, angleInfo, angleData(circle(reading.zenith), style_.angleUnit));
        if (reading.distance) {
            words += gsiWord(style_, style_.slope ? 31 : 32, lengthInfo,
                             lengthData(*reading.distance, style_.lengthUnit));
        }
        line(words + gsiWord(style_, 87, lengthInfo, lengthData(1.3, style_.lengthUnit)));
    }

  private:
    GsiStyle style_;
    int blocks_ = 0;
};

// The zenith angle of the line of sight to a target (the traverse climbs
// a little forward and falls back).
inline double zenithTowards(bool forward) {
    return forward ? 88.5 : 91.5;
}

// Readings in the order of a set: face I back, forward; face II forward, back.
inline std::string gsiFile(const KnownTraverse& traverse, const GsiStyle& style,
                           const ReadingTweak& tweak = {}) {
    GsiFileWriter writer(style);
    const std::size_t last = traverse.setups.size() - 1;
    std::size_t angle = 0;
    for (std::size_t i = 0; i <= last; ++i) {
        const std::string& station = traverse.setups[i];
        writer.setup(station);
        const std::optional<std::string> back =
            i > 0 ? std::optional(traverse.setups[i - 1]) : traverse.startOrientation;
        const std::optional<std::string> forward =
            i < last ? std::optional(traverse.setups[i + 1]) : traverse.endOrientation;
        const double between = back && forward ? traverse.angles[angle++] : 0;
        const auto distanceTo = [&](bool towardsForward) -> std::optional<double> {
            if (towardsForward ? i == last : i == 0) {
                return std::nullopt;  // an orientation point
            }
            const double horizontal = traverse.legs[towardsForward ? i : i - 1];
            const double zenith = zenithTowards(towardsForward) * M_PI / 180;
            return style.slope ? horizontal / std::sin(zenith) : horizontal;
        };
        for (int set = 1; set <= style.sets; ++set) {
            const double offset = 10.0 + (set - 1) * 180.0 / style.sets + 12.3 / 3600;
            std::vector<TestReading> readings;
            for (const bool faceRight : {false, true}) {
                if (faceRight && !style.bothFaces) {
                    continue;
                }
                for (const bool towardsForward : {faceRight, !faceRight}) {
                    const std::optional<std::string>& target = towardsForward ? forward : back;
                    if (!target) {
                        continue;
                    }
                    const double direction = offset + (towardsForward ? between : 0);
                    const double zenith = zenithTowards(towardsForward);
                    TestReading reading;
                    reading.setup = station;
                    reading.target = *target;
                    reading.set = set;
                    reading.faceRight = faceRight;
                    reading.horizontal = faceRight ? direction + 180 - style.collimation / 3600
                                                   : direction + style.collimation / 3600;
                    reading.zenith = (faceRight ? 360 - zenith : zenith) + style.indexError / 3600;
                    reading.distance = distanceTo(towardsForward);
                    if (tweak) {
                        tweak(reading);
                    }
                    writer.reading(reading);
                }
            }
        }
    }
    return writer.text;
}

// A reading to write into a file by hand.
inline TestReading testReading(const std::string& target, double horizontal, double zenith,
                               std::optional<double> distance) {
    TestReading reading;
    reading.target = target;
    reading.horizontal = horizontal;
    reading.zenith = zenith;
    reading.distance = distance;
    return reading;
}

// `blocks` written right after the first setup of `station` (a code block
// of GSI-8), or at the end when `station` is empty.
inline std::string withBlocksAfter(const std::string& gsi, const std::string& station,
                                   const std::string& blocks) {
    if (station.empty()) {
        return gsi + blocks;
    }
    const std::size_t setup = gsi.find("42....+" + std::string(8 - station.size(), '0') + station);
    const std::size_t after = gsi.find("\r\n", setup) + 2;
    return gsi.substr(0, after) + blocks + gsi.substr(after);
}

// The same blocks written one after another on a single line, as old
// instruments and some transfer programs write them: a GSI-16 block after the
// blank that ends the block before (or right after its last word), a GSI-8
// block after one blank.
inline std::string onOneLine(const std::string& gsi, bool keepBlank) {
    std::string line;
    for (std::size_t start = 0; start < gsi.size();) {
        const std::size_t end = gsi.find("\r\n", start);
        if (!line.empty() && (keepBlank || gsi[start] != '*')) {
            line += ' ';
        }
        line += gsi.substr(start, end - start);
        start = end + 2;
    }
    return line + "\r\n";
}

// The test example: the traverse whose sheet and listing the project knows.
inline KnownTraverse testExampleTraverse() {
    const auto dms = [](double d, double m, double s) { return d + m / 60 + s / 3600; };
    return {"pp2222",
            {"pp1111", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "pp5555"},
            {dms(56, 25, 48.1), dms(232, 31, 48.0), dms(201, 3, 36.0), dms(195, 12, 0.0),
             dms(155, 54, 0.0), dms(146, 15, 0.0), dms(155, 49, 11.9), dms(100, 7, 12.0),
             dms(219, 53, 24.0)},
            {125.122, 68.781, 71.414, 107.317, 58.251, 47.008, 95.304, 81.070},
            "pp4444"};
}

// The test example with T2 reading T4 across the chain: a network.
inline std::string exampleInANetwork(const GsiStyle& style) {
    GsiFileWriter cross(style);
    cross.reading(testReading("T4", 250, 90, 150.0));
    return withBlocksAfter(gsiFile(testExampleTraverse(), style), "T2", cross.text);
}

}  // namespace pelgor::testing
