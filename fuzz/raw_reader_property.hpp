#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_property.hpp"
#include "raw/raw_refusal.hpp"
#include "raw/raw_survey.hpp"

namespace pelgor::fuzz {

// What every raw reader keeps on any bytes a memory card may hold: it
// refuses with its own refusal, or gives setups and readings that name their
// points and lines of the file, with directions on the circle, finite
// heights and distances that were measured.
template <class Read>
int checkRawReader(const std::uint8_t* data, std::size_t size, Read read, std::string_view file) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    raw::Survey survey;
    try {
        survey = read(text);
    } catch (const raw::RawRefusal&) {
        return 0;
    }
    std::size_t lines = 1;
    for (const char c : text) {
        lines += c == '\n' || c == '\r' ? 1 : 0;
    }
    const auto onLine = [&](std::size_t line) { return line >= 1 && line <= lines; };
    const auto finite = [](const std::optional<double>& value) {
        return !value || std::isfinite(*value);
    };
    const auto onCircle = [](const std::optional<double>& angle) {
        return !angle || (*angle >= 0 && *angle < 360);
    };
    const auto measured = [](const std::optional<double>& distance) {
        return !distance || (std::isfinite(*distance) && *distance > 0);
    };
    if (survey.setups.empty()) {
        broken("a survey without setups was not refused", file);
    }
    for (const raw::Setup& setup : survey.setups) {
        if (setup.station.empty() || !onLine(setup.line) || !finite(setup.instrumentHeight) ||
            !finite(setup.coordinates.easting) || !finite(setup.coordinates.northing) ||
            !finite(setup.coordinates.height)) {
            broken("a setup without its station, its line or finite values", file);
        }
        for (const raw::Reading& reading : setup.readings) {
            if (reading.target.empty() || !onLine(reading.line)) {
                broken("a reading without its target or its line", file);
            }
            if (!onCircle(reading.horizontal) || !onCircle(reading.zenith)) {
                broken("an angle off the circle [0, 360)", file);
            }
            if (!measured(reading.slopeDistance) || !measured(reading.horizontalDistance) ||
                !finite(reading.targetHeight)) {
                broken("a distance that was not measured or a height that is not finite", file);
            }
            if (reading.slopeDistance && !reading.zenith && !reading.horizontalDistance) {
                broken("a slope distance that nothing reduces to the horizontal", file);
            }
        }
    }
    return 0;
}

}  // namespace pelgor::fuzz
