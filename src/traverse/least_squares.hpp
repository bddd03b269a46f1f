#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "traverse/m0_test.hpp"
#include "traverse/station_covariance.hpp"
#include "traverse/tolerances.hpp"
#include "traverse/traverse.hpp"

namespace pelgor {

// The a-priori standard deviations of the observations.
struct AdjustmentWeights {
    double angle = 0;        // σβ of every angle, arc seconds
    double distanceA = 0;    // a leg of length s has σs = A + B · s / 1000, millimetres
    double distancePpm = 0;  // B, millimetres per kilometre
    // A leg's height difference over L metres has σh = heightPer100m·√(L / 100 m).
    double heightPer100m = 0;
};

// The weights the tolerances imply: half the angular factor, half the
// relative tolerance as millimetres per kilometre (20″ → 10″; 1 : 3000 →
// 166.67 mm/km), and half of what the height tolerance allows a leg of
// 100 m (0.04 → 0.020 m).
AdjustmentWeights defaultWeights(const Tolerances& tolerances);

// Where m0 stands against its two-sided χ² test at 95 % with the kind's
// degrees of freedom; None for an open end, which nothing checks.
using M0Verdict = M0Test;

// The conditions, and with them the degrees of freedom, of a traverse's
// kind: 3 oriented at both ends (the closing direction and the end point's
// X and Y) and in a closed traverse (the polygon's angle sum, ΣΔx and ΣΔy;
// its adjoining angle only orients the first side and is held as given),
// 2 with one orientation (X and Y), 1 with coordinates only at
// both ends (the chord's length: the traverse may turn about its start
// point), 0 with an open end.
int degreesOfFreedom(const TraverseKind& kind);
// |w| above this points at a blunder (the two-sided 0.1 % normal quantile).
inline constexpr double BlunderThreshold = 3.29;

struct AdjustedStation {
    std::string name;  // trimmed
    double x = 0;      // adjusted, metres
    double y = 0;
    double mx = 0;  // a priori, metres
    double my = 0;
    double m = 0;  // sqrt(mx² + my²)
    double a = 0;  // semi-axes of the standard error ellipse, a ≥ b
    double b = 0;
    double alpha = 0;  // direction of a, degrees clockwise from north in [0, 180)
    double dx = 0;     // adjusted minus the kind's classic coordinates (0 for an open end)
    double dy = 0;
};

// One observation after the adjustment. Angles are in arc seconds (the
// measured one in decimal degrees), legs in metres.
struct AdjustedObservation {
    double measured = 0;
    double sigma = 0;  // a priori
    double v = 0;      // adjusted minus measured
    double r = 0;      // redundancy number: the share of it the conditions check
    double w = 0;      // v / (σ · sqrt(r))
};

struct AdjustedAngle : AdjustedObservation {
    std::string station;    // trimmed
    std::size_t point = 0;  // the traverse point it was measured at (0 the start point)
};

struct AdjustedLeg : AdjustedObservation {
    std::string from;  // trimmed
    std::string to;
};

// Sets mx, my, M and the error ellipse of a point from its covariance.
void setPrecision(AdjustedStation& station, const PlaneCovariance& q);

// An observation by its place in the adjustment's lists.
struct ObservationRef {
    enum Kind { Angle, Leg } kind = Angle;
    std::size_t index = 0;
    bool operator==(const ObservationRef&) const = default;
};

// The observations whose |w| is within 10 % of the largest: in a single
// traverse neighbouring angles, and parallel legs, cannot always be told
// apart, so they are named together.
struct BlunderGroup {
    double largest = 0;                 // the largest |w|
    bool suspected = false;             // largest > BlunderThreshold
    std::vector<ObservationRef> group;  // traverse order, angles first
};

// The blunder group of a list of angles and a list of legs by their w.
BlunderGroup blunderGroup(const std::vector<double>& angleW, const std::vector<double>& legW);

struct LeastSquaresAdjustment {
    AdjustmentWeights weights;
    int degreesOfFreedom = 3;  // f, the number of conditions
    double m0 = 0;             // sqrt([pvv] / f); none (0) when f is 0
    M0Verdict verdict = M0Verdict::Pass;
    int iterations = 0;
    // The new points in traverse order: the stations, and the end point of
    // an open end.
    std::vector<AdjustedStation> stations;
    std::vector<AdjustedAngle> angles;  // those the sheet has, in traverse order
    std::vector<AdjustedLeg> legs;
    std::optional<std::size_t> weakest;  // the station with the largest M
    BlunderGroup blunder;
};

// Why a traverse cannot be adjusted, in words for the user.
struct AdjustmentRefusal {
    std::string message;
};

using AdjustmentOutcome = std::variant<LeastSquaresAdjustment, AdjustmentRefusal>;

// The rigorous least-squares adjustment of a traverse with its control
// points held fixed. The observations are the angles the sheet has and the
// legs; the conditions of its kind (see degreesOfFreedom) are solved in a
// condition adjustment, relinearised until no residual changes by 1e-6 of
// its σ. A start by coordinates only with an oriented end is adjusted run
// the other way, which is the same adjustment. With coordinates only at
// both ends the adjusted traverse is turned about its start point onto the
// catalogue's chord; an open end has nothing to adjust, and its points'
// ellipses come from the weights alone. Time and memory are linear in the
// stations.
AdjustmentOutcome adjustByLeastSquares(const Traverse& traverse, const AdjustmentWeights& weights);

}  // namespace pelgor
