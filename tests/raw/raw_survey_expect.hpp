#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "raw/raw_refusal.hpp"
#include "raw/raw_survey.hpp"

namespace pelgor::raw::testing {

inline constexpr Face I = Face::Left;
inline constexpr Face II = Face::Right;

// Fixed-width fields of the column formats.
inline std::string padRight(const std::string& text, std::size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

inline std::string padLeft(const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// An angle given as degrees, minutes and seconds, in decimal degrees.
inline double dms(double degrees, double minutes, double seconds) {
    return degrees + minutes / 60 + seconds / 3600;
}

// One reading as a test expects it; what is left empty must be empty.
struct Expected {
    std::string target;
    std::size_t line = 0;
    std::optional<Face> face;
    std::optional<double> horizontal;
    std::optional<double> zenith;
    std::optional<double> slope;
    std::optional<double> flat;
    std::optional<double> targetHeight;
};

struct ExpectedSetup {
    std::string station;
    std::size_t line = 0;
    std::optional<double> instrumentHeight;
    std::vector<Expected> readings;
};

// Angles to 0.001″ and lengths to 0.001 mm: far below what the sheet shows,
// far above the rounding of a unit's conversion.
inline void expectNear(const std::optional<double>& actual, const std::optional<double>& expected,
                       double tolerance, const char* what) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (expected) {
        EXPECT_NEAR(*actual, *expected, tolerance) << what;
    }
}

inline void expectSurvey(const Survey& survey, const std::vector<ExpectedSetup>& setups) {
    constexpr double AngleTolerance = 0.001 / 3600;
    constexpr double LengthTolerance = 1e-6;
    ASSERT_EQ(survey.setups.size(), setups.size());
    for (std::size_t s = 0; s < setups.size(); ++s) {
        const Setup& actual = survey.setups[s];
        const ExpectedSetup& expected = setups[s];
        SCOPED_TRACE("setup " + expected.station + " of line " + std::to_string(expected.line));
        EXPECT_EQ(actual.station, expected.station);
        EXPECT_EQ(actual.line, expected.line);
        expectNear(actual.instrumentHeight, expected.instrumentHeight, LengthTolerance, "i");
        ASSERT_EQ(actual.readings.size(), expected.readings.size());
        for (std::size_t r = 0; r < expected.readings.size(); ++r) {
            const Reading& reading = actual.readings[r];
            const Expected& want = expected.readings[r];
            SCOPED_TRACE("reading to " + want.target + " of line " + std::to_string(want.line));
            EXPECT_EQ(reading.target, want.target);
            EXPECT_EQ(reading.line, want.line);
            EXPECT_EQ(reading.face, want.face);
            expectNear(reading.horizontal, want.horizontal, AngleTolerance, "Hz");
            expectNear(reading.zenith, want.zenith, AngleTolerance, "V");
            expectNear(reading.slopeDistance, want.slope, LengthTolerance, "slope");
            expectNear(reading.horizontalDistance, want.flat, LengthTolerance, "horizontal");
            expectNear(reading.targetHeight, want.targetHeight, LengthTolerance, "v");
        }
    }
}

// The refusal a reader gives for a text, or "" when it takes it.
template <class Reader>
std::string refusalOf(Reader read, const std::string& text) {
    try {
        read(text);
    } catch (const RawRefusal& refusal) {
        return refusal.what();
    }
    return "";
}

// A refusal case of a table: the text and what its message must say.
struct RefusalCase {
    const char* name;
    std::string text;
    std::string message;
};

template <class Reader, std::size_t Count>
void expectRefusals(Reader read, const RefusalCase (&cases)[Count]) {
    for (const RefusalCase& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        EXPECT_EQ(refusalOf(read, refusal.text), refusal.message);
    }
}

}  // namespace pelgor::raw::testing
