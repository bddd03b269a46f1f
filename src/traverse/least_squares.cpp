#include "traverse/least_squares.hpp"
#include "traverse/weight_range.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "traverse/compass_rule.hpp"
#include "traverse/station_covariance.hpp"
#include "traverse/symmetric3.hpp"
#include "traverse/traverse_walk.hpp"

namespace pelgor {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double RadiansPerSecond = Pi / (180 * 3600);
constexpr int MaxIterations = 10;
// The iteration has converged when no residual changes by more than this
// share of its σ.
constexpr double ConvergenceShare = 1e-6;
// The blunder group: |w| within 10 % of the largest.
constexpr double BlunderGroupShare = 0.9;

constexpr std::string_view Impossible = ": уравнивание невозможно";

// The σ the adjustment takes: arc seconds for the angles, millimetres for
// the lines.
constexpr double MinSigma = 1e-6;
constexpr double MaxSigma = 1e6;
constexpr std::string_view SigmaRangeText = "0.000001 до 1000000";

std::string number(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string legName(const std::vector<std::string>& names, std::size_t leg) {
    return names[leg] + " – " + names[leg + 1];
}

// The observations in the units of the adjustment: radians and metres. An
// angle the sheet does not have (at a start or end point without its
// orientation) stands as 0 with no residual and no condition row; the
// adjoining angle of a closed traverse stands as measured, held as given.
struct Observations {
    std::vector<double> angles;     // at every traverse point
    std::vector<char> measured;     // whether the adjustment corrects the angle at that point
    std::vector<double> lengths;    // of every leg
    std::vector<double> legSigmas;  // metres
    double angleSigma = 0;          // radians
};

// The traverse walked with a set of (adjusted) observations.
struct WalkedPoints {
    std::vector<double> x;  // traverse points, start to end
    std::vector<double> y;
    std::vector<double> cosines;  // of each leg's direction
    std::vector<double> sines;
    double closingDirection = 0;  // at the end point, towards its orientation point, radians
    double chordX = 0;            // the unit vector from the start point to the walked end
    double chordY = 0;
    double chord = 0;  // its length
};

// The conditions a kind of traverse gives, in the three slots of the
// condition rows (closing direction, x, y); a slot a kind does not use stays
// 0 in every row and stands as 1 on the diagonal of the normal matrix.
enum class Conditions {
    DirectionAndPosition,  // both ends oriented: 3
    Position,              // the end point's coordinates: 2
    Chord,                 // the length of the chord from the start point: 1, in the x slot
    None,                  // an open end
};

Conditions conditionsOf(const TraverseKind& kind) {
    if (kind.openEnd) {
        return Conditions::None;
    }
    // A closed traverse ends on its start point in the first side's given
    // direction: the polygon's angle sum and its two coordinate sums.
    if (kind.closed() || (kind.startOriented() && kind.endOriented())) {
        return Conditions::DirectionAndPosition;
    }
    return kind.startOriented() || kind.endOriented() ? Conditions::Position : Conditions::Chord;
}

struct FixedFrame {
    Conditions conditions = Conditions::DirectionAndPosition;
    double startX = 0;
    double startY = 0;
    // From the start orientation point to the start point, radians; with a
    // start by coordinates only the first leg's provisional direction 0 less
    // a half turn.
    double startBearing = 0;
    double endX = 0;
    double endY = 0;
    double endBearing = 0;  // from the end point to the end orientation point, radians
    double chord = 0;       // the catalogue's chord from the start point to the end point
};

double bearing(const ControlPoint& from, const ControlPoint& to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

// Keeps a direction in [0, 2π) so that a long traverse does not carry a
// growing multiple of 2π in its sums.
double reduced(double direction) {
    direction = std::fmod(direction, 2 * Pi);
    return direction < 0 ? direction + 2 * Pi : direction;
}

// Walks the traverse with the observations plus their residuals, into
// `walked`, whose vectors keep their memory from one round to the next.
void walk(const FixedFrame& frame, const Observations& observed, const std::vector<double>& angleV,
          const std::vector<double>& legV, WalkedPoints& walked) {
    const std::size_t legs = observed.lengths.size();
    walked.x.resize(legs + 1);
    walked.y.resize(legs + 1);
    walked.cosines.resize(legs);
    walked.sines.resize(legs);
    double x = frame.startX;
    double y = frame.startY;
    double arriving = frame.startBearing;
    walked.x[0] = x;
    walked.y[0] = y;
    for (std::size_t i = 0; i < legs; ++i) {
        const double direction = reduced(arriving + Pi + observed.angles[i] + angleV[i]);
        const double length = observed.lengths[i] + legV[i];
        const double cosine = std::cos(direction);
        const double sine = std::sin(direction);
        x += length * cosine;
        y += length * sine;
        walked.cosines[i] = cosine;
        walked.sines[i] = sine;
        walked.x[i + 1] = x;
        walked.y[i + 1] = y;
        arriving = direction;
    }
    walked.closingDirection = reduced(arriving + Pi + observed.angles[legs] + angleV[legs]);
    const double chordX = x - frame.startX;
    const double chordY = y - frame.startY;
    walked.chord = std::hypot(chordX, chordY);
    walked.chordX = walked.chord > 0 ? chordX / walked.chord : 0;
    walked.chordY = walked.chord > 0 ? chordY / walked.chord : 0;
}

// A row of how the closing direction and the end point's x and y change,
// as the kind's conditions take it.
std::array<double, 3> conditionRow(const FixedFrame& frame, const WalkedPoints& walked,
                                   const std::array<double, 3>& full) {
    switch (frame.conditions) {
        case Conditions::DirectionAndPosition:
            return full;
        case Conditions::Position:
            return {0, full[1], full[2]};
        case Conditions::Chord:
            return {0, walked.chordX * full[1] + walked.chordY * full[2], 0};
        case Conditions::None:
            break;
    }
    return {0, 0, 0};
}

// The condition rows of the observations at a walk.
std::array<double, 3> angleRow(const FixedFrame& frame, const WalkedPoints& walked,
                               std::size_t point) {
    return conditionRow(
        frame, walked,
        {1, -(walked.y.back() - walked.y[point]), walked.x.back() - walked.x[point]});
}

std::array<double, 3> legRow(const FixedFrame& frame, const WalkedPoints& walked, std::size_t leg) {
    return conditionRow(frame, walked, {0, walked.cosines[leg], walked.sines[leg]});
}

// The computed minus the fixed values of the kind's conditions.
std::array<double, 3> misclosureOf(const FixedFrame& frame, const WalkedPoints& walked) {
    const double dx = walked.x.back() - frame.endX;
    const double dy = walked.y.back() - frame.endY;
    switch (frame.conditions) {
        case Conditions::DirectionAndPosition:
            return {std::remainder(walked.closingDirection - frame.endBearing, 2 * Pi), dx, dy};
        case Conditions::Position:
            return {0, dx, dy};
        case Conditions::Chord:
            return {0, walked.chord - frame.chord, 0};
        case Conditions::None:
            break;
    }
    return {0, 0, 0};
}

// The unused slots of the normal matrix, 1 on the diagonal.
void fillUnusedSlots(const FixedFrame& frame, Symmetric3& normal) {
    if (frame.conditions != Conditions::DirectionAndPosition) {
        normal.m[0][0] += 1;
    }
    if (frame.conditions == Conditions::Chord) {
        normal.m[2][2] += 1;
    }
    if (frame.conditions == Conditions::None) {
        normal.m[1][1] += 1;
        normal.m[2][2] += 1;
    }
}

double dot(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

struct Linearisation {
    std::array<double, 3> misclosure{};  // computed minus fixed
    Symmetric3 factor;                   // Cholesky factor of B Q Bᵀ
};

// Walks the traverse with the observations plus their residuals and forms
// the conditions there; nothing when they are singular.
std::optional<Linearisation> linearise(const FixedFrame& frame, const Observations& observed,
                                       const std::vector<double>& angleV,
                                       const std::vector<double>& legV, WalkedPoints& walked) {
    walk(frame, observed, angleV, legV, walked);
    Linearisation result;
    result.misclosure = misclosureOf(frame, walked);
    Symmetric3 normal;
    const double angleVariance = observed.angleSigma * observed.angleSigma;
    for (std::size_t j = 0; j < observed.angles.size(); ++j) {
        if (observed.measured[j]) {
            normal.addOuter(angleRow(frame, walked, j), angleVariance);
        }
    }
    for (std::size_t i = 0; i < observed.lengths.size(); ++i) {
        normal.addOuter(legRow(frame, walked, i), observed.legSigmas[i] * observed.legSigmas[i]);
    }
    fillUnusedSlots(frame, normal);
    const auto factor = choleskyFactor(normal);
    if (!factor) {
        return std::nullopt;
    }
    result.factor = *factor;
    return result;
}

std::optional<AdjustmentRefusal> refuseInput(const Traverse& traverse,
                                             const AdjustmentWeights& weights,
                                             const std::vector<std::string>& names) {
    for (const ControlPoint* point : traverse.knownPoints()) {
        if (!std::isfinite(point->x) || !std::isfinite(point->y)) {
            return AdjustmentRefusal{"Координаты пункта " + point->name + " — не числа" +
                                     std::string(Impossible)};
        }
    }
    for (std::size_t j = 0; j < names.size(); ++j) {
        if (traverse.hasAngleAt(j) && !std::isfinite(decimalDegrees(traverse.angleAt(j)))) {
            return AdjustmentRefusal{"Угол в точке " + names[j] + " — не число" +
                                     std::string(Impossible)};
        }
    }
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        if (!std::isfinite(traverse.distanceOf(i))) {
            return AdjustmentRefusal{"Длина линии " + legName(names, i) + " — не число" +
                                     std::string(Impossible)};
        }
    }
    if (auto fault = weightsFault(weights)) {
        return AdjustmentRefusal{*fault + std::string(Impossible)};
    }
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        const double length = traverse.distanceOf(i);
        const double sigma = weights.distanceA + weights.distancePpm * length / 1000;
        if (auto fault = legSigmaFault(sigma)) {
            return AdjustmentRefusal{"СКО линии " + legName(names, i) + " длиной " +
                                     number(length) + " м " + *fault + std::string(Impossible)};
        }
    }
    return std::nullopt;
}

void standardize(AdjustedObservation& observation) {
    observation.w =
        observation.r > 0 ? observation.v / (observation.sigma * std::sqrt(observation.r)) : 0;
}

BlunderGroup findBlunder(const LeastSquaresAdjustment& adjustment) {
    std::vector<double> angleW;
    std::vector<double> legW;
    for (const auto& angle : adjustment.angles) {
        angleW.push_back(angle.w);
    }
    for (const auto& leg : adjustment.legs) {
        legW.push_back(leg.w);
    }
    return blunderGroup(angleW, legW);
}

bool finite(const AdjustedObservation& o) {
    return std::isfinite(o.v) && std::isfinite(o.r) && std::isfinite(o.w);
}

// A last guard: no figure of the result may be nan or infinite.
bool allFinite(const LeastSquaresAdjustment& adjustment) {
    bool all = std::isfinite(adjustment.m0);
    for (const auto& s : adjustment.stations) {
        for (double value : {s.x, s.y, s.mx, s.my, s.m, s.a, s.b, s.alpha, s.dx, s.dy}) {
            all = all && std::isfinite(value);
        }
    }
    for (const auto& angle : adjustment.angles) {
        all = all && finite(angle);
    }
    for (const auto& leg : adjustment.legs) {
        all = all && finite(leg);
    }
    return all;
}

AdjustmentRefusal singular() {
    return {"Условия хода вырождены (например, у хода нет длины)" + std::string(Impossible)};
}

// The residuals of every observation, radians and metres, with the number
// of rounds: each round solves the conditions linearised at the
// observations adjusted by the previous one. `walked` ends as the walk with
// the final residuals and `factor` as the conditions' factor there.
struct Residuals {
    std::vector<double> angles;
    std::vector<double> legs;
    int rounds = 0;
    Symmetric3 factor;
};

std::variant<Residuals, AdjustmentRefusal> solveConditions(const FixedFrame& frame,
                                                           const Observations& observed,
                                                           WalkedPoints& walked) {
    Residuals v;
    v.angles.assign(observed.angles.size(), 0);
    v.legs.assign(observed.lengths.size(), 0);
    const double angleVariance = observed.angleSigma * observed.angleSigma;
    bool converged = false;
    while (!converged && v.rounds < MaxIterations) {
        ++v.rounds;
        const auto at = linearise(frame, observed, v.angles, v.legs, walked);
        if (!at) {
            return singular();
        }
        if (frame.conditions == Conditions::None) {
            return v;  // nothing to adjust: the walk as measured
        }
        // B v = B v_previous − f, solved for the smallest weighted v.
        std::array<double, 3> target = {-at->misclosure[0], -at->misclosure[1], -at->misclosure[2]};
        for (std::size_t j = 0; j < v.angles.size(); ++j) {
            const auto row = angleRow(frame, walked, j);
            for (int c = 0; c < 3; ++c) {
                target[c] += row[c] * v.angles[j];
            }
        }
        for (std::size_t i = 0; i < v.legs.size(); ++i) {
            const auto row = legRow(frame, walked, i);
            for (int c = 0; c < 3; ++c) {
                target[c] += row[c] * v.legs[i];
            }
        }
        const auto correlates = choleskySolve(at->factor, target);
        double change = 0;
        for (std::size_t j = 0; j < v.angles.size(); ++j) {
            if (!observed.measured[j]) {
                continue;
            }
            const double next = angleVariance * dot(angleRow(frame, walked, j), correlates);
            change = std::max(change, std::fabs(next - v.angles[j]) / observed.angleSigma);
            v.angles[j] = next;
        }
        for (std::size_t i = 0; i < v.legs.size(); ++i) {
            const double sigma = observed.legSigmas[i];
            const double next = sigma * sigma * dot(legRow(frame, walked, i), correlates);
            change = std::max(change, std::fabs(next - v.legs[i]) / sigma);
            v.legs[i] = next;
        }
        if (!std::isfinite(change)) {
            return singular();
        }
        converged = change < ConvergenceShare;
    }
    if (!converged) {
        return AdjustmentRefusal{"Уравнивание не сходится: поправки измерений не установились за " +
                                 std::to_string(MaxIterations) +
                                 " приближений (вероятно, в измерениях грубая ошибка)" +
                                 std::string(Impossible)};
    }
    const auto final = linearise(frame, observed, v.angles, v.legs, walked);
    if (!final) {
        return singular();
    }
    v.factor = final->factor;
    return v;
}

// The observations with v, r and w, and m0 from them.
void addObservations(LeastSquaresAdjustment& result, const Traverse& traverse,
                     const std::vector<std::string>& names, const FixedFrame& frame,
                     const Observations& observed, const Residuals& v, const WalkedPoints& walked) {
    const double angleVariance = observed.angleSigma * observed.angleSigma;
    // Without conditions nothing is checked: r, and with it w, stay 0.
    const bool checked = frame.conditions != Conditions::None;
    double pvv = 0;
    result.angles.reserve(v.angles.size());
    for (std::size_t j = 0; j < v.angles.size(); ++j) {
        // The adjoining angle of a closed traverse is listed uncorrected and
        // unchecked.
        if (!traverse.hasAngleAt(j)) {
            continue;
        }
        AdjustedAngle angle;
        angle.station = names[j];
        angle.point = j;
        angle.measured = decimalDegrees(traverse.angleAt(j));
        angle.sigma = result.weights.angle;
        angle.v = v.angles[j] / RadiansPerSecond;
        angle.r = checked && observed.measured[j]
                      ? angleVariance * choleskyQuadratic(v.factor, angleRow(frame, walked, j))
                      : 0;
        standardize(angle);
        pvv += (angle.v / angle.sigma) * (angle.v / angle.sigma);
        result.angles.push_back(std::move(angle));
    }
    result.legs.reserve(v.legs.size());
    for (std::size_t i = 0; i < v.legs.size(); ++i) {
        AdjustedLeg leg;
        leg.from = names[i];
        leg.to = names[i + 1];
        leg.measured = observed.lengths[i];
        leg.sigma = observed.legSigmas[i];
        leg.v = v.legs[i];
        leg.r = checked
                    ? leg.sigma * leg.sigma * choleskyQuadratic(v.factor, legRow(frame, walked, i))
                    : 0;
        standardize(leg);
        pvv += (leg.v / leg.sigma) * (leg.v / leg.sigma);
        result.legs.push_back(std::move(leg));
    }
    result.degreesOfFreedom = degreesOfFreedom(traverse.kind);
    result.m0 = result.degreesOfFreedom > 0 ? std::sqrt(pvv / result.degreesOfFreedom) : 0;
    result.verdict = m0Test(result.m0, result.degreesOfFreedom);
}

// Turns the walk about the start point so that its chord takes the
// direction of the catalogue's: with coordinates only at both ends the
// conditions hold the chord's length alone.
void turnOntoChord(const FixedFrame& frame, WalkedPoints& walked) {
    const double turn = std::atan2(frame.endY - frame.startY, frame.endX - frame.startX) -
                        std::atan2(walked.chordY, walked.chordX);
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    for (std::size_t p = 0; p < walked.x.size(); ++p) {
        const double dx = walked.x[p] - frame.startX;
        const double dy = walked.y[p] - frame.startY;
        walked.x[p] = frame.startX + c * dx - s * dy;
        walked.y[p] = frame.startY + s * dx + c * dy;
    }
    for (std::size_t i = 0; i < walked.cosines.size(); ++i) {
        const double cosine = walked.cosines[i];
        walked.cosines[i] = c * cosine - s * walked.sines[i];
        walked.sines[i] = s * cosine + c * walked.sines[i];
    }
}

std::optional<std::vector<PlaneCovariance>> covariancesOf(const FixedFrame& frame,
                                                          const Observations& observed,
                                                          const TraverseLinearisation& linearised,
                                                          const WalkedPoints& walked) {
    EndCondition end = EndCondition::None;
    switch (frame.conditions) {
        case Conditions::DirectionAndPosition:
            return stationCovariances(linearised, observed.measured[0] != 0);
        case Conditions::Position:
            end = EndCondition::Position;
            break;
        case Conditions::Chord:
            end = EndCondition::Chord;
            break;
        case Conditions::None:
            break;
    }
    return conditionedStationCovariances(linearised, end, observed.measured[0] != 0, walked.x,
                                         walked.y);
}

// The new points with their ellipses and their difference from the kind's
// classic computation, and the weakest of them; false when a system is
// singular. The end point of an open end is the last new point.
bool addStations(LeastSquaresAdjustment& result, const Traverse& traverse, const FixedFrame& frame,
                 const Observations& observed, const Residuals& v, WalkedPoints& walked) {
    if (frame.conditions == Conditions::Chord) {
        turnOntoChord(frame, walked);
    }
    TraverseLinearisation linearised;
    linearised.cosines = walked.cosines;
    linearised.sines = walked.sines;
    linearised.lengths.resize(v.legs.size());
    for (std::size_t i = 0; i < v.legs.size(); ++i) {
        linearised.lengths[i] = observed.lengths[i] + v.legs[i];
    }
    linearised.legSigmas = observed.legSigmas;
    linearised.angleSigma = observed.angleSigma;
    const auto covariances = covariancesOf(frame, observed, linearised, walked);
    const auto classic = adjustByCompassRule(traverse, defaultTolerances());
    if (!covariances || !classic) {
        return false;
    }
    const auto classicStations = adjustedStations(traverse, classic->adjustment.walk);
    const bool open = frame.conditions == Conditions::None;
    const std::size_t points = covariances->size();
    result.stations.reserve(points);
    for (std::size_t s = 0; s < points; ++s) {
        AdjustedStation station;
        station.name = s < traverse.stations.size() ? traverse.stations[s].name : traverse.end.name;
        // The walk ends on the fixed end point to within the convergence, so
        // the stations are taken from it as walked.
        station.x = walked.x[s + 1];
        station.y = walked.y[s + 1];
        setPrecision(station, (*covariances)[s]);
        // An open end is not adjusted: its points are the classic ones.
        if (!open) {
            station.dx = station.x - classicStations[s].x;
            station.dy = station.y - classicStations[s].y;
        }
        if (!result.weakest || station.m > result.stations[*result.weakest].m) {
            result.weakest = s;
        }
        result.stations.push_back(std::move(station));
    }
    return true;
}

}  // namespace

void setPrecision(AdjustedStation& station, const PlaneCovariance& q) {
    station.mx = std::sqrt(std::max(q.xx, 0.0));
    station.my = std::sqrt(std::max(q.yy, 0.0));
    station.m = std::sqrt(std::max(q.xx + q.yy, 0.0));
    const double mean = (q.xx + q.yy) / 2;
    const double radius = std::hypot((q.xx - q.yy) / 2, q.xy);
    const double major = mean + radius;
    station.a = std::sqrt(std::max(major, 0.0));
    const double minor = major > 0 ? (q.xx * q.yy - q.xy * q.xy) / major : 0;
    station.b = std::sqrt(std::max(minor, 0.0));
    double alpha = std::atan2(2 * q.xy, q.xx - q.yy) / 2 * 180 / Pi;
    if (alpha < 0) {
        alpha += 180;
    }
    station.alpha = alpha >= 180 ? alpha - 180 : alpha;
}

BlunderGroup blunderGroup(const std::vector<double>& angleW, const std::vector<double>& legW) {
    BlunderGroup finding;
    for (const double w : angleW) {
        finding.largest = std::max(finding.largest, std::fabs(w));
    }
    for (const double w : legW) {
        finding.largest = std::max(finding.largest, std::fabs(w));
    }
    finding.suspected = finding.largest > BlunderThreshold;
    if (finding.largest == 0) {
        return finding;
    }
    const double floor = BlunderGroupShare * finding.largest;
    for (std::size_t i = 0; i < angleW.size(); ++i) {
        if (std::fabs(angleW[i]) >= floor) {
            finding.group.push_back({ObservationRef::Angle, i});
        }
    }
    for (std::size_t i = 0; i < legW.size(); ++i) {
        if (std::fabs(legW[i]) >= floor) {
            finding.group.push_back({ObservationRef::Leg, i});
        }
    }
    return finding;
}

AdjustmentWeights defaultWeights(const Tolerances& tolerances) {
    return {tolerances.angularFactor / 2, 0, 1e6 / (2 * tolerances.relativeDenominator),
            tolerances.heightFactor / 2};
}

int degreesOfFreedom(const TraverseKind& kind) {
    switch (conditionsOf(kind)) {
        case Conditions::DirectionAndPosition:
            return 3;
        case Conditions::Position:
            return 2;
        case Conditions::Chord:
            return 1;
        case Conditions::None:
            break;
    }
    return 0;
}

namespace {

// The adjustment of a traverse that starts oriented, or that has
// coordinates only at both ends.
AdjustmentOutcome adjustFromTheStart(const Traverse& traverse, const AdjustmentWeights& weights) {
    const std::vector<std::string> names = traverse.pointNames();
    if (auto refusal = refuseInput(traverse, weights, names)) {
        return *refusal;
    }
    Observations observed;
    observed.angleSigma = weights.angle * RadiansPerSecond;
    for (std::size_t j = 0; j < names.size(); ++j) {
        const bool given = traverse.hasAngleAt(j);
        const bool heldAsGiven = traverse.kind.closed() && j == 0;
        observed.measured.push_back(given && !heldAsGiven ? 1 : 0);
        observed.angles.push_back(given ? decimalDegrees(traverse.angleAt(j)) * Pi / 180 : 0);
    }
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        const double length = traverse.distanceOf(i);
        observed.lengths.push_back(length);
        observed.legSigmas.push_back((weights.distanceA + weights.distancePpm * length / 1000) /
                                     1000);
    }
    FixedFrame frame;
    frame.conditions = conditionsOf(traverse.kind);
    frame.startX = traverse.start.x;
    frame.startY = traverse.start.y;
    frame.startBearing =
        traverse.kind.startOriented() ? bearing(traverse.startOrientation, traverse.start) : -Pi;
    frame.endX = traverse.end.x;
    frame.endY = traverse.end.y;
    if (traverse.kind.endOriented()) {
        frame.endBearing = bearing(traverse.end, traverse.endOrientation);
    }
    if (traverse.kind.closed()) {
        // The polygon closes on the first side's direction, which the
        // adjoining angle gives.
        frame.endBearing = reduced(frame.startBearing + Pi + observed.angles[0]);
    }
    frame.chord = std::hypot(frame.endX - frame.startX, frame.endY - frame.startY);

    WalkedPoints walked;
    const auto solved = solveConditions(frame, observed, walked);
    if (const auto* refusal = std::get_if<AdjustmentRefusal>(&solved)) {
        return *refusal;
    }
    const Residuals& v = std::get<Residuals>(solved);
    LeastSquaresAdjustment result;
    result.weights = weights;
    result.iterations = v.rounds;
    addObservations(result, traverse, names, frame, observed, v, walked);
    if (!addStations(result, traverse, frame, observed, v, walked)) {
        return singular();
    }
    result.blunder = findBlunder(result);
    if (!allFinite(result)) {
        return singular();
    }
    return result;
}

// The adjustment of the traverse run the other way, told in the traverse's
// own order: a complemented angle's v changes sign with its w, the legs
// swap their ends, and the differences from the classic coordinates are
// taken against the traverse's own.
LeastSquaresAdjustment backInTraverseOrder(const Traverse& traverse,
                                           LeastSquaresAdjustment reversedAdjustment) {
    LeastSquaresAdjustment result = std::move(reversedAdjustment);
    const std::size_t lastPoint = traverse.stations.size() + 1;
    std::reverse(result.stations.begin(), result.stations.end());
    std::reverse(result.angles.begin(), result.angles.end());
    for (AdjustedAngle& angle : result.angles) {
        angle.point = lastPoint - angle.point;
        angle.measured = decimalDegrees(traverse.angleAt(angle.point));
        angle.v = -angle.v;
        angle.w = -angle.w;
    }
    std::reverse(result.legs.begin(), result.legs.end());
    for (AdjustedLeg& leg : result.legs) {
        std::swap(leg.from, leg.to);
    }
    if (result.weakest) {
        *result.weakest = result.stations.size() - 1 - *result.weakest;
    }
    if (const auto classic = adjustByCompassRule(traverse, defaultTolerances())) {
        const auto classicStations = adjustedStations(traverse, classic->adjustment.walk);
        for (std::size_t s = 0; s < result.stations.size(); ++s) {
            result.stations[s].dx = result.stations[s].x - classicStations[s].x;
            result.stations[s].dy = result.stations[s].y - classicStations[s].y;
        }
    }
    result.blunder = findBlunder(result);
    return result;
}

}  // namespace

std::optional<std::string> weightsFault(const AdjustmentWeights& weights) {
    if (!(weights.angle > 0) || !std::isfinite(weights.angle)) {
        return "СКО измерения углов должна быть больше 0 (задано " + number(weights.angle) + "″)";
    }
    // Beyond these the weights' squares leave the range of a double: the
    // conditions would look degenerate or the iteration would not settle.
    if (weights.angle < MinSigma || weights.angle > MaxSigma) {
        return "СКО измерения углов " + number(weights.angle) + "″ вне допустимых пределов (от " +
               std::string(SigmaRangeText) + "″)";
    }
    if (!std::isfinite(weights.distanceA) || !std::isfinite(weights.distancePpm)) {
        return "СКО измерения линий задана не числом";
    }
    if (std::abs(weights.distanceA) > MaxSigma) {
        return "Постоянная часть СКО линий " + number(weights.distanceA) +
               " мм вне допустимых пределов (по модулю до 1000000 мм)";
    }
    if (std::abs(weights.distancePpm) > MaxSigma) {
        return "Часть СКО линий на километр " + number(weights.distancePpm) +
               " мм/км вне допустимых пределов (по модулю до 1000000 мм/км)";
    }
    return std::nullopt;
}

std::optional<std::string> legSigmaFault(double sigma) {
    if (!(sigma > 0)) {
        return "равна " + number(sigma) + " мм, а должна быть больше 0";
    }
    if (sigma < MinSigma || sigma > MaxSigma * MaxSigma) {
        return "равна " + number(sigma) +
               " мм: вне допустимых пределов (от 0.000001 до 1000000000000 мм)";
    }
    return std::nullopt;
}

AdjustmentOutcome adjustByLeastSquares(const Traverse& traverse, const AdjustmentWeights& weights) {
    if (traverse.kind.startOriented() || !traverse.kind.endOriented()) {
        return adjustFromTheStart(traverse, weights);
    }
    AdjustmentOutcome outcome = adjustFromTheStart(reversed(traverse), weights);
    if (auto* adjustment = std::get_if<LeastSquaresAdjustment>(&outcome)) {
        return backInTraverseOrder(traverse, std::move(*adjustment));
    }
    return outcome;
}

}  // namespace pelgor
