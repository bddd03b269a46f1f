#include "gsi/reduction.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace pelgor::gsi {

namespace {

constexpr double SecondsPerDegree = 3600;

double circle(double degrees) {
    const double reduced = std::fmod(degrees, 360.0);
    return reduced < 0 ? reduced + 360.0 : reduced;
}

bool inFaceRight(const Reading& reading) {
    if (reading.face) {
        return *reading.face == raw::Face::Right;
    }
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

std::optional<double> meanOf(double sum, std::size_t count) {
    return count ? std::optional(sum / static_cast<double>(count)) : std::nullopt;
}

// The zenith angle with the faces averaged; one face alone as it is.
std::optional<double> averagedZenith(const std::vector<const Reading*>& readings) {
    double left = 0;
    double right = 0;
    std::size_t lefts = 0;
    std::size_t rights = 0;
    for (const Reading* reading : readings) {
        if (reading->zenith) {
            if (inFaceRight(*reading)) {
                right += 360.0 - *reading->zenith;
                ++rights;
            } else {
                left += *reading->zenith;
                ++lefts;
            }
        }
    }
    const std::optional<double> faceLeft = meanOf(left, lefts);
    const std::optional<double> faceRight = meanOf(right, rights);
    if (faceLeft && faceRight) {
        return (*faceLeft + *faceRight) / 2;
    }
    return faceLeft ? faceLeft : faceRight;
}

TargetReduction targetOf(std::string name, const std::vector<const Reading*>& readings) {
    TargetReduction target;
    target.target = std::move(name);
    target.line = readings.front()->line;
    target.sets = setsOf(readings);
    target.distances = distancesOf(readings);
    target.zenith = averagedZenith(readings);
    double slope = 0;
    std::size_t slopes = 0;
    for (const Reading* reading : readings) {
        if (reading->slopeDistance) {
            slope += *reading->slopeDistance;
            ++slopes;
        }
        if (reading->targetHeight) {
            target.targetHeight = reading->targetHeight;
        }
    }
    target.slopeDistance = meanOf(slope, slopes);
    return target;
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
    // The readings of each target in the order of its first reading.
    std::unordered_map<std::string_view, std::size_t> slotOf;
    std::vector<std::vector<const Reading*>> slots;
    for (const Reading& reading : setup.readings) {
        const auto [slot, added] = slotOf.try_emplace(reading.target, slots.size());
        if (added) {
            slots.emplace_back();
        }
        slots[slot->second].push_back(&reading);
    }
    SetupReduction reduction{setup.station, setup.line, setup.instrumentHeight, {}};
    reduction.targets.reserve(slots.size());
    for (const std::vector<const Reading*>& readings : slots) {
        reduction.targets.push_back(targetOf(readings.front()->target, readings));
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
    return pooledAngle({angle});
}

SetAngle pooledAngle(const std::vector<SetAngle>& angles) {
    SetAngle pooled;
    for (const SetAngle& angle : angles) {
        pooled.sets.insert(pooled.sets.end(), angle.sets.begin(), angle.sets.end());
        pooled.backSets += angle.backSets;
        pooled.forwardSets += angle.forwardSets;
    }
    // Averaged as offsets from the first set, so that sets either side of 0° agree.
    double lowest = 0;
    double highest = 0;
    double sum = 0;
    for (const double set : pooled.sets) {
        const double offset = turn(pooled.sets.front(), set);
        lowest = std::min(lowest, offset);
        highest = std::max(highest, offset);
        sum += offset;
    }
    pooled.mean = circle(pooled.sets.front() + sum / static_cast<double>(pooled.sets.size()));
    pooled.spread = (highest - lowest) * SecondsPerDegree;
    return pooled;
}

}  // namespace pelgor::gsi
