#include "traverse/station_covariance.hpp"

#include <cmath>

#include "traverse/symmetric3.hpp"

namespace pelgor {

namespace {

using Matrix3 = std::array<std::array<double, 3>, 3>;

// One leg of the forward pass: the state at its far end from the state at
// its start, the leg's own angle (at its start point) and its length.
Symmetric3 forwardStep(const Symmetric3& p, double c, double s, double length, double angleVariance,
                       double lengthVariance) {
    const Matrix3 carry{{{1, 0, -length * s}, {0, 1, length * c}, {0, 0, 1}}};
    Symmetric3 next = congruence(carry, p);
    next.addOuter({-length * s, length * c, 1}, angleVariance);
    next.addOuter({c, s, 0}, lengthVariance);
    return next;
}

// One leg of the backward pass: the state at its start point from the state
// at its far end, taking the angle at its start point and its length.
Symmetric3 backwardStep(const Symmetric3& p, double c, double s, double length,
                        double angleVariance, double lengthVariance) {
    const Matrix3 carry{{{1, 0, length * s}, {0, 1, -length * c}, {0, 0, 1}}};
    Symmetric3 next = congruence(carry, p);
    next.addOuter({0, 0, -1}, angleVariance);
    next.addOuter({-c, -s, 0}, lengthVariance);
    return next;
}

double positionTrace(const Symmetric3& p) {
    return p.m[0][0] + p.m[1][1];
}

}  // namespace

std::optional<std::vector<PlaneCovariance>> stationCovariances(
    const TraverseLinearisation& traverse) {
    const std::size_t legs = traverse.cosines.size();
    const std::size_t stations = legs == 0 ? 0 : legs - 1;
    const double angleVariance = traverse.angleSigma * traverse.angleSigma;
    const auto lengthVariance = [&](std::size_t leg) {
        return traverse.legSigmas[leg] * traverse.legSigmas[leg];
    };

    // forward[m - 1]: station m from the start point's fixed state.
    std::vector<Symmetric3> forward;
    forward.reserve(stations);
    Symmetric3 state;
    for (std::size_t leg = 0; leg < stations; ++leg) {
        state = forwardStep(state, traverse.cosines[leg], traverse.sines[leg],
                            traverse.lengths[leg], angleVariance, lengthVariance(leg));
        forward.push_back(state);
    }

    std::vector<PlaneCovariance> result(stations);
    // The end point's position is fixed; the direction arriving there is the
    // fixed closing direction less the angle measured at the end point.
    Symmetric3 backward;
    backward.m[2][2] = angleVariance;
    for (std::size_t m = stations; m >= 1; --m) {
        backward = backwardStep(backward, traverse.cosines[m], traverse.sines[m],
                                traverse.lengths[m], angleVariance, lengthVariance(m));
        const Symmetric3& ahead = forward[m - 1];
        Symmetric3 sum;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                sum.m[i][j] = ahead.m[i][j] + backward.m[i][j];
            }
        }
        const auto factor = choleskyFactor(sum);
        if (!factor) {
            return std::nullopt;
        }
        const Symmetric3& smaller =
            positionTrace(ahead) <= positionTrace(backward) ? ahead : backward;
        const Symmetric3 combined = subtractConditioned(smaller, *factor);
        result[m - 1] = {combined.m[0][0], combined.m[1][1], combined.m[0][1]};
    }
    return result;
}

}  // namespace pelgor
