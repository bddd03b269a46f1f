#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "traverse/station_covariance.hpp"
#include "traverse/tolerances.hpp"
#include "traverse/traverse.hpp"

namespace pelgor {

// The a-priori standard deviations of the observations.
struct AdjustmentWeights {
    double angle = 0;        // σβ of every angle, arc seconds
    double distanceA = 0;    // a leg of length s has σs = A + B · s / 1000, millimetres
    double distancePpm = 0;  // B, millimetres per kilometre
};

// The weights the tolerances imply: half the angular factor, and half the
// relative tolerance as millimetres per kilometre (20″ → 10″; 1 : 3000 →
// 166.67 mm/km).
AdjustmentWeights defaultWeights(const Tolerances& tolerances);

// Where m0 stands against its two-sided χ² test at 95 % with 3 degrees of
// freedom.
enum class M0Verdict {
    Pass,   // the misclosures are as large as the weights predict
    Above,  // the measurements are worse than the weights say
    Below,  // the weights are pessimistic
};

inline constexpr int AdjustmentDegreesOfFreedom = 3;
// m0 passes within these bounds: sqrt(χ²(3) quantile / 3) at 2.5 % and 97.5 %.
inline constexpr double M0LowerBound = 0.2682010;
inline constexpr double M0UpperBound = 1.7652576;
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
    double dx = 0;     // adjusted minus compass-rule coordinates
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
    std::string station;  // trimmed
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
    double m0 = 0;  // sqrt([pvv] / 3)
    M0Verdict verdict = M0Verdict::Pass;
    int iterations = 0;
    std::vector<AdjustedStation> stations;  // traverse order
    std::vector<AdjustedAngle> angles;      // start point, stations, end point
    std::vector<AdjustedLeg> legs;
    std::optional<std::size_t> weakest;  // the station with the largest M
    BlunderGroup blunder;
};

// Why a traverse cannot be adjusted, in words for the user.
struct AdjustmentRefusal {
    std::string message;
};

using AdjustmentOutcome = std::variant<LeastSquaresAdjustment, AdjustmentRefusal>;

// The rigorous least-squares adjustment of a connecting traverse with its
// four control points held fixed. The observations are the angles at every
// traverse point and the legs; the three conditions (the closing direction
// and both coordinates of the end point) are solved in a condition
// adjustment, relinearised until no residual changes by 1e-6 of its σ. Time
// and memory are linear in the stations.
AdjustmentOutcome adjustByLeastSquares(const Traverse& traverse, const AdjustmentWeights& weights);

}  // namespace pelgor
