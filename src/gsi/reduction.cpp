#include "gsi/reduction.hpp"

#include <algorithm>
#include <cmath>

namespace pelgor::gsi {

namespace {

constexpr double SecondsPerDegree = 3600;

double circle(double degrees) {
    const double reduced = std::fmod(degrees, 360.0);
    return reduced < 0 ? reduced + 360.0 : reduced;
}

bool inFaceRight(const Reading& reading) {
    return reading.zenith && *reading.zenith > 180.0;
}

TargetSet setOf(const std::optional<FaceReading>& left, const std::optional<FaceReading>& right) {
    TargetSet set;
    set.faceLeft = left;
    set.faceRight = right;
    if (left && right) {
        const double twice = turn(right->horizontal + 180.0, left->horizontal);
        set.direction = circle(left->horizontal - twice / 2);
        set.collimation = twice / 2 * SecondsPerDegree;
        if (left->zenith && right->zenith) {
            set.indexError = (*left->zenith + *right->zenith - 360.0) / 2 * SecondsPerDegree;
        }
    } else if (left) {
        set.direction = left->horizontal;
    } else {
        set.direction = circle(right->horizontal + 180.0);
    }
    return set;
}

std::vector<TargetSet> setsOf(const std::vector<const Reading*>& readings) {
    std::vector<FaceReading> left;
    std::vector<FaceReading> right;
    for (const Reading* reading : readings) {
        if (reading->horizontal) {
            (inFaceRight(*reading) ? right : left)
                .push_back({*reading->horizontal, reading->zenith, reading->line});
        }
    }
    std::vector<TargetSet> sets;
    for (std::size_t k = 0; k < std::max(left.size(), right.size()); ++k) {
        sets.push_back(setOf(k < left.size() ? std::optional(left[k]) : std::nullopt,
                             k < right.size() ? std::optional(right[k]) : std::nullopt));
    }
    return sets;
}

std::vector<DistanceReading> distancesOf(const std::vector<const Reading*>& readings) {
    std::vector<DistanceReading> distances;
    for (const Reading* reading : readings) {
        if (reading->slopeDistance && reading->zenith) {
            distances.push_back(
                {*reading->slopeDistance * std::abs(std::sin(*reading->zenith * M_PI / 180.0)),
                 reading->slopeDistance, reading->zenith, reading->line});
        } else if (reading->horizontalDistance) {
            distances.push_back(
                {*reading->horizontalDistance, std::nullopt, std::nullopt, reading->line});
        }
    }
    return distances;
}

}  // namespace

double turn(double from, double to) {
    const double difference = circle(to - from);
    return difference >= 180.0 ? difference - 360.0 : difference;
}

std::optional<double> TargetReduction::meanDistance() const {
    if (distances.empty()) {
        return std::nullopt;
    }
    double sum = 0;
    for (const DistanceReading& distance : distances) {
        sum += distance.horizontal;
    }
    return sum / static_cast<double>(distances.size());
}

const TargetReduction* SetupReduction::target(std::string_view name) const {
    for (const TargetReduction& reduction : targets) {
        if (reduction.target == name) {
            return &reduction;
        }
    }
    return nullptr;
}

SetupReduction reduceSetup(const Setup& setup) {
    std::vector<std::string> order;
    for (const Reading& reading : setup.readings) {
        if (std::find(order.begin(), order.end(), reading.target) == order.end()) {
            order.push_back(reading.target);
        }
    }
    SetupReduction reduction{setup.station, setup.line, setup.instrumentHeight, {}};
    for (const std::string& target : order) {
        std::vector<const Reading*> readings;
        for (const Reading& reading : setup.readings) {
            if (reading.target == target) {
                readings.push_back(&reading);
            }
        }
        reduction.targets.push_back({target, setsOf(readings), distancesOf(readings)});
    }
    return reduction;
}

std::optional<SetAngle> angleBetween(const TargetReduction& back, const TargetReduction& forward) {
    const std::size_t count = std::min(back.sets.size(), forward.sets.size());
    if (count == 0) {
        return std::nullopt;
    }
    SetAngle angle;
    angle.backSets = back.sets.size();
    angle.forwardSets = forward.sets.size();
    for (std::size_t k = 0; k < count; ++k) {
        angle.sets.push_back(circle(forward.sets[k].direction - back.sets[k].direction));
    }
    // Averaged as offsets from the first set, so that sets either side of 0° agree.
    double lowest = 0;
    double highest = 0;
    double sum = 0;
    for (const double set : angle.sets) {
        const double offset = turn(angle.sets.front(), set);
        lowest = std::min(lowest, offset);
        highest = std::max(highest, offset);
        sum += offset;
    }
    angle.mean = circle(angle.sets.front() + sum / static_cast<double>(count));
    angle.spread = (highest - lowest) * SecondsPerDegree;
    return angle;
}

}  // namespace pelgor::gsi
