#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pelgor {

// How a height sheet line gives the height difference of its leg.
enum class HeightMeasure {
    VerticalAngle,  // ν above the horizon, negative below it
    Zenith,         // z from the zenith: ν = 90° − z
    Difference,     // the height difference itself, measured otherwise
};

// One leg measured from one end: from the instrument on `from` to the target
// on `to`.
struct HeightObservation {
    std::string from;
    std::string to;
    HeightMeasure measure = HeightMeasure::VerticalAngle;
    // The angle's parts as typed, all non-negative; `negative` carries the
    // sign of a vertical angle below the horizon, "-0 27 00" included.
    bool negative = false;
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
    double instrumentHeight = 0;        // i, metres
    double targetHeight = 0;            // v, metres
    std::optional<double> slopeLength;  // else the sheet's horizontal leg
    double difference = 0;              // HeightMeasure::Difference only
    std::size_t fileLine = 0;           // where it stands in the user's file
};

// The height sheet beside a measurement sheet: its observations in file order.
struct HeightSheet {
    std::vector<HeightObservation> observations;
};

}  // namespace pelgor
