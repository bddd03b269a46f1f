#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gsi/field_book.hpp"

namespace pelgor::gsi {

// A horizontal circle reading with its zenith angle, if one was taken.
struct FaceReading {
    double horizontal = 0;  // degrees
    std::optional<double> zenith;
    std::size_t line = 0;
};

// One set to one target: a reading in each face (face I with the zenith
// angle below 180°, face II above), or in one of them.
struct TargetSet {
    std::optional<FaceReading> faceLeft;   // face I
    std::optional<FaceReading> faceRight;  // face II
    double direction = 0;  // the set's mean, face II turned by 180°; degrees in [0, 360)
    // Half of face I − (face II ± 180°), in seconds; with both faces only.
    std::optional<double> collimation;
    // (z I + z II − 360°) / 2, in seconds; with both zenith angles only.
    std::optional<double> indexError;
};

// One distance to a target reduced to the horizontal: a slope distance with
// its own zenith angle (no curvature at traverse lengths), or a horizontal
// distance as recorded.
struct DistanceReading {
    double horizontal = 0;  // metres
    std::optional<double> slope;
    std::optional<double> zenith;  // the one the slope distance was reduced with
    std::size_t line = 0;
};

// Everything measured from one setup to one target.
struct TargetReduction {
    std::string target;
    std::size_t line = 0;         // of its first reading
    std::vector<TargetSet> sets;  // the k-th reading in face I with the k-th in face II
    // The number of the first of `sets` at its station: a station set up over
    // again continues the count of the setups before.
    std::size_t firstSet = 1;
    std::vector<DistanceReading> distances;
    // What a height difference is computed from: the zenith angle in face I
    // sense with the faces averaged (the mean of face I and of 360° − face
    // II, so that the index error cancels), the mean slope distance and the
    // target height as recorded (the last one given).
    std::optional<double> zenith;  // degrees
    std::optional<double> slopeDistance;
    std::optional<double> targetHeight;

    // The mean of the horizontal distances, if any was measured.
    std::optional<double> meanDistance() const;
};

struct SetupReduction {
    std::string station;
    std::size_t line = 0;
    std::optional<double> instrumentHeight;
    std::vector<TargetReduction> targets;  // in the order of their first reading

    const TargetReduction* target(std::string_view name) const;
};

// The field book's reduction of one setup: faces paired into sets, face II
// turned by 180°, the sets' directions, collimation and index errors, and the
// distances reduced to the horizontal. Linear in the setup's readings.
SetupReduction reduceSetup(const Setup& setup);

// The angle at a setup, clockwise from the back target to the forward one,
// set by set: the k-th set to the back target with the k-th to the forward.
struct SetAngle {
    std::vector<double> sets;  // degrees in [0, 360)
    double mean = 0;           // degrees in [0, 360)
    double spread = 0;         // seconds: the largest set minus the smallest
    std::size_t backSets = 0;
    std::size_t forwardSets = 0;  // sets beyond the other target's count are not used
};

// Nothing when either target has no horizontal circle reading.
std::optional<SetAngle> angleBetween(const TargetReduction& back, const TargetReduction& forward);

// The sets of one angle measured from several setups over the same station
// (each setup's circle is oriented its own way, so only their angles are
// comparable) taken together: their mean and spread over all.
SetAngle pooledAngle(const std::vector<SetAngle>& angles);

// The difference of two directions in degrees, reduced to [-180, 180).
double turn(double from, double to);

}  // namespace pelgor::gsi
