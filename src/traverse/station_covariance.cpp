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

// A 2 × 2 matrix of the plane position part.
struct Matrix2 {
    double a = 0, b = 0, c = 0, d = 0;  // [[a, b], [c, d]]

    Matrix2 operator+(const Matrix2& o) const { return {a + o.a, b + o.b, c + o.c, d + o.d}; }
    Matrix2 operator-(const Matrix2& o) const { return {a - o.a, b - o.b, c - o.c, d - o.d}; }
    Matrix2 operator*(const Matrix2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
    Matrix2 transposed() const { return {a, c, b, d}; }
    double determinant() const { return a * d - b * c; }
};

Matrix2 positionPart(const Symmetric3& p) {
    return {p.m[0][0], p.m[0][1], p.m[1][0], p.m[1][1]};
}

// The covariance of a station's position with the end point's: the state
// of the station carried to the end point's by the rest of the walk, whose
// own observations are independent of it.
Matrix2 crossWithEnd(const Symmetric3& p, double toEndX, double toEndY) {
    return {p.m[0][0] - toEndY * p.m[0][2], p.m[0][1] + toEndX * p.m[0][2],
            p.m[1][0] - toEndY * p.m[1][2], p.m[1][1] + toEndX * p.m[1][2]};
}

PlaneCovariance planeCovariance(const Matrix2& q) {
    return {q.a, q.d, (q.b + q.c) / 2};
}

}  // namespace

std::optional<std::vector<PlaneCovariance>> stationCovariances(
    const TraverseLinearisation& traverse, bool firstAngleMeasured) {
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
        const bool measured = leg > 0 || firstAngleMeasured;
        state =
            forwardStep(state, traverse.cosines[leg], traverse.sines[leg], traverse.lengths[leg],
                        measured ? angleVariance : 0, lengthVariance(leg));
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

std::optional<std::vector<PlaneCovariance>> conditionedStationCovariances(
    const TraverseLinearisation& traverse, EndCondition end, bool firstAngleMeasured,
    const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t legs = traverse.cosines.size();
    // An open end is a new point too.
    const std::size_t stations = end == EndCondition::None ? legs : (legs == 0 ? 0 : legs - 1);
    const double angleVariance = traverse.angleSigma * traverse.angleSigma;
    std::vector<Symmetric3> forward;
    forward.reserve(legs);
    Symmetric3 state;
    for (std::size_t leg = 0; leg < legs; ++leg) {
        const bool measured = leg > 0 || firstAngleMeasured;
        state = forwardStep(state, traverse.cosines[leg], traverse.sines[leg],
                            traverse.lengths[leg], measured ? angleVariance : 0,
                            traverse.legSigmas[leg] * traverse.legSigmas[leg]);
        forward.push_back(state);
    }
    const Matrix2 endCovariance = positionPart(state);
    const double endX = x.back();
    const double endY = y.back();
    // The chord from the start point to the end point, and the turn that a
    // move of the end point gives the whole traverse about the start point.
    const double chordX = endX - x.front();
    const double chordY = endY - y.front();
    const double chordSquared = chordX * chordX + chordY * chordY;
    const double chordLength = std::sqrt(chordSquared);
    if (end == EndCondition::Position && !(endCovariance.determinant() > 0)) {
        return std::nullopt;
    }
    if (end == EndCondition::Chord && !(chordSquared > 0)) {
        return std::nullopt;
    }
    std::vector<PlaneCovariance> result;
    result.reserve(stations);
    for (std::size_t m = 1; m <= stations; ++m) {
        const Symmetric3& p = forward[m - 1];
        const Matrix2 own = positionPart(p);
        const Matrix2 cross = crossWithEnd(p, endX - x[m], endY - y[m]);
        switch (end) {
            case EndCondition::None:
                result.push_back(planeCovariance(own));
                break;
            case EndCondition::Position: {
                const double det = endCovariance.determinant();
                const Matrix2 inverse{endCovariance.d / det, -endCovariance.b / det,
                                      -endCovariance.c / det, endCovariance.a / det};
                result.push_back(planeCovariance(own - cross * inverse * cross.transposed()));
                break;
            }
            case EndCondition::Chord: {
                // The station moves with its own walk and with the turn:
                // d(turn) = −(J chord)ᵀ d(end) / |chord|², J v = (−v_y, v_x).
                const double fromStartX = x[m] - x.front();
                const double fromStartY = y[m] - y.front();
                const Matrix2 turn{
                    fromStartY * chordY / chordSquared, -fromStartY * chordX / chordSquared,
                    -fromStartX * chordY / chordSquared, fromStartX * chordX / chordSquared};
                // turn = J(station) J(chord)ᵀ / |chord|²; the station's move is
                // d(own) − turn · d(end).
                const Matrix2 moved = own - cross * turn.transposed() - turn * cross.transposed() +
                                      turn * endCovariance * turn.transposed();
                // The condition: the chord's length, u · d(end).
                const double ux = chordX / chordLength;
                const double uy = chordY / chordLength;
                const Matrix2 withEnd = cross - turn * endCovariance;
                const double cx = withEnd.a * ux + withEnd.b * uy;
                const double cy = withEnd.c * ux + withEnd.d * uy;
                const double variance = ux * (endCovariance.a * ux + endCovariance.b * uy) +
                                        uy * (endCovariance.c * ux + endCovariance.d * uy);
                if (!(variance > 0)) {
                    return std::nullopt;
                }
                result.push_back(
                    planeCovariance(moved - Matrix2{cx * cx, cx * cy, cy * cx, cy * cy} *
                                                Matrix2{1 / variance, 0, 0, 1 / variance}));
                break;
            }
        }
    }
    return result;
}

}  // namespace pelgor
