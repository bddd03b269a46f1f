/*
 * Tests the least-squares adjustment of closed polygons against a second solution built here from
 * dense matrices. A synthetic traverse is made from known points with repeatable noise and goes
 * both to the library and to the dense solver; coordinates, standard deviations, residuals and
 * redundancies are then compared. Further tests hold the result against the compass rule and plant
 * a large angle error that has to be found. The dense solver works in radians and metres but
 * reports angle residuals in seconds, so units are converted where values enter and leave it.
 */
#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "traverse/compass_rule.hpp"
#include "traverse/least_squares.hpp"

namespace pelgor {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double RadiansPerSecond = Pi / (180 * 3600);

struct Point {
    double x;
    double y;
};

// With x north and y east, atan2(dy, dx) gives radians clockwise from north.
double direction(const Point& from, const Point& to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

double distance(const Point& from, const Point& to) {
    return std::hypot(to.x - from.x, to.y - from.y);
}

// The left angle at `at` from `back` to `forward`, radians in [0, 2π).
double leftAngle(const Point& back, const Point& at, const Point& forward) {
    // This is the clockwise turn from back to forward. Arriving northwards and leaving east: 90° −
    // 180° = −90°, raised to 270°.
    const double angle = std::fmod(direction(at, forward) - direction(at, back), 2 * Pi);
    return angle < 0 ? angle + 2 * Pi : angle;
}

// Spreads values over [−size, size) from the index alone, so each run sees the same errors: i = 0
// gives 0.3 · 2 − 1 = −0.4 of size. closedTraverse numbers angles from 1 and legs from 50 and
// takes 99 for the adjoining angle, so no two observations share an index while the polygon has
// fewer than 50 corners.
double noise(std::size_t i, double size) {
    return size * (std::fmod(i * 0.6180339887 + 0.3, 1.0) * 2 - 1);
}

// A closed traverse round the polygon B, T1 … Tn (B first), oriented on A,
// its observations spoilt by a repeatable noise of `angleNoise` seconds and
// `legNoise` metres.
Traverse closedTraverse(const Point& a, const std::vector<Point>& polygon, double angleNoise,
                        double legNoise) {
    const std::size_t n = polygon.size();
    // The index wraps: at(n) is B again and at(n + 1) is T1, which closes the last leg and the
    // last angle.
    const auto at = [&](std::size_t i) { return polygon[i % n]; };
    Traverse t;
    t.kind.end = EndKind::Closed;
    t.startOrientation = {"A", a.x, a.y, 0};
    t.start = {"B", polygon[0].x, polygon[0].y, 0};
    t.end = t.start;
    const auto measured = [&](double radians, std::size_t i) {
        return MeasuredAngle{radians * 180 / Pi, 0, noise(i, angleNoise)};
    };
    t.startAngle = measured(leftAngle(a, at(0), at(1)), 99);  // the noise only turns the polygon
    t.firstDistance = distance(at(0), at(1)) + noise(50, legNoise);
    for (std::size_t i = 1; i < n; ++i) {
        const std::string name = "T" + std::to_string(i);
        t.stations.push_back({std::string(8 - name.size(), ' ') + name, name,
                              measured(leftAngle(at(i - 1), at(i), at(i + 1)), i),
                              distance(at(i), at(i + 1)) + noise(50 + i, legNoise)});
    }
    t.endAngle = measured(leftAngle(at(n - 1), at(n), at(n + 1)), n);
    return t;
}

// The same adjustment solved independently: Gauss–Newton on dense normal
// equations in the parametric form, with T1 moving only along the first
// side's given direction.
struct DenseSolution {
    std::vector<Point> stations;  // T1 … Tn
    // T1's matrix comes first. They rest on the given sigmas and are not scaled by m0.
    std::vector<Eigen::Matrix2d> covariances;
    std::vector<double> angleV;  // seconds, T1 … Tn then B
    std::vector<double> angleR;
    std::vector<double> legV;  // metres, B–T1 … Tn–B
    std::vector<double> legR;
    double m0 = 0;
};

DenseSolution denseAdjustment(const Traverse& t, const AdjustmentWeights& weights) {
    const std::size_t n = t.stations.size();
    const Point b{t.start.x, t.start.y};
    // The direction from the orientation point to B, turned by π, looks back at that point; adding
    // the adjoining angle gives the first side. It is held fixed, so that angle enters no equation
    // and gets no residual.
    const double firstSide = direction({t.startOrientation.x, t.startOrientation.y}, b) + Pi +
                             decimalDegrees(t.startAngle) * Pi / 180;
    // T1 has one unknown, its distance from B, and T2 … Tn have two each. Against n + 1 angles and
    // n + 1 legs this leaves a surplus of 3 for every n, the divisor of m0 below: the hexagon has
    // n = 5, 9 unknowns and 12 observations.
    const Eigen::Index unknowns = static_cast<Eigen::Index>(2 * n - 1);
    const Eigen::Index observations = static_cast<Eigen::Index>(2 * (n + 1));

    const auto pointsOf = [&](const Eigen::VectorXd& u) {
        std::vector<Point> p{b,
                             {b.x + u[0] * std::cos(firstSide), b.y + u[0] * std::sin(firstSide)}};
        for (std::size_t i = 1; i < n; ++i) {
            // These are x and y of T(i + 1), as u[0] alone belongs to T1. The starting values and
            // covariance blocks below rely on the same layout.
            p.push_back(
                {u[static_cast<Eigen::Index>(2 * i - 1)], u[static_cast<Eigen::Index>(2 * i)]});
        }
        return p;  // B, T1 … Tn
    };
    // The observations as functions of the unknowns: angles at T1 … Tn and
    // B, then the legs.
    const auto model = [&](const Eigen::VectorXd& u) {
        const std::vector<Point> p = pointsOf(u);
        const auto at = [&](std::size_t i) { return p[i % (n + 1)]; };
        Eigen::VectorXd f(observations);
        for (std::size_t i = 1; i <= n + 1; ++i) {
            f[static_cast<Eigen::Index>(i - 1)] = leftAngle(at(i - 1), at(i), at(i + 1));
        }
        for (std::size_t i = 0; i <= n; ++i) {
            f[static_cast<Eigen::Index>(n + 1 + i)] = distance(at(i), at(i + 1));
        }
        return f;
    };
    Eigen::VectorXd l(observations);
    Eigen::VectorXd sigma(observations);
    for (std::size_t i = 1; i <= n + 1; ++i) {
        l[static_cast<Eigen::Index>(i - 1)] = decimalDegrees(t.angleAt(i)) * Pi / 180;
        sigma[static_cast<Eigen::Index>(i - 1)] = weights.angle * RadiansPerSecond;
    }
    for (std::size_t i = 0; i <= n; ++i) {
        const double length = t.distanceOf(i);
        l[static_cast<Eigen::Index>(n + 1 + i)] = length;
        // distanceA is in millimetres and distancePpm in millimetres per kilometre: 2 and 2 on a
        // 200 m leg make 2.4 mm, or 0.0024 m.
        sigma[static_cast<Eigen::Index>(n + 1 + i)] =
            (weights.distanceA + weights.distancePpm * length / 1000) / 1000;
    }
    const Eigen::VectorXd p = sigma.cwiseInverse().cwiseAbs2();

    Eigen::VectorXd u(unknowns);
    u[0] = t.firstDistance;
    // Start from the measured walk.
    double heading = firstSide;
    Point walked{b.x + t.firstDistance * std::cos(heading),
                 b.y + t.firstDistance * std::sin(heading)};
    for (std::size_t i = 1; i < n; ++i) {
        // A left angle is counted from the back direction, heading + π. The sum may pass 2π, as
        // only its sine and cosine are used.
        heading += Pi + decimalDegrees(t.angleAt(i)) * Pi / 180;
        walked = {walked.x + t.distanceOf(i) * std::cos(heading),
                  walked.y + t.distanceOf(i) * std::sin(heading)};
        u[static_cast<Eigen::Index>(2 * i - 1)] = walked.x;
        u[static_cast<Eigen::Index>(2 * i)] = walked.y;
    }
    Eigen::MatrixXd a(observations, unknowns);
    Eigen::VectorXd misfit(observations);
    Eigen::MatrixXd inverse;
    // The number of rounds is fixed, with no test of convergence. `a` and `inverse` outlive the
    // loop and serve the statistics after it; they belong to the point before the last step, so
    // they fit only once the steps have become negligible.
    for (int round = 0; round < 20; ++round) {
        const Eigen::VectorXd f = model(u);
        for (Eigen::Index j = 0; j < unknowns; ++j) {
            constexpr double Step = 1e-4;
            Eigen::VectorXd up = u;
            Eigen::VectorXd down = u;
            up[j] += Step;
            down[j] -= Step;
            Eigen::VectorXd change = model(up) - model(down);
            for (Eigen::Index i = 0; i <= static_cast<Eigen::Index>(n); ++i) {
                // leftAngle jumps between 0 and 2π, and a jump between the two model calls would
                // ruin the derivative; the remainder takes the short way round. Rows 0 … n are the
                // angles, so legs stay untouched.
                change[i] = std::remainder(change[i], 2 * Pi);
            }
            a.col(j) = change / (2 * Step);
        }
        misfit = l - f;
        for (Eigen::Index i = 0; i <= static_cast<Eigen::Index>(n); ++i) {
            misfit[i] = std::remainder(misfit[i], 2 * Pi);
        }
        const Eigen::MatrixXd normal = a.transpose() * p.asDiagonal() * a;
        inverse = normal.inverse();
        u += inverse * (a.transpose() * p.asDiagonal() * misfit);
    }
    const Eigen::VectorXd f = model(u);
    // Adjusted minus measured, the opposite sense of misfit: v is what has to be added to an
    // observation.
    Eigen::VectorXd v = f - l;
    for (Eigen::Index i = 0; i <= static_cast<Eigen::Index>(n); ++i) {
        v[i] = std::remainder(v[i], 2 * Pi);
    }
    // p[i] · hat(i, i) is the share an observation has in its own adjusted value, and r below is
    // the rest. The r of all observations add up to the surplus of 3.
    const Eigen::MatrixXd hat = a * inverse * a.transpose();

    DenseSolution solution;
    const std::vector<Point> points = pointsOf(u);
    solution.stations.assign(points.begin() + 1, points.end());
    Eigen::MatrixXd toPoint = Eigen::MatrixXd::Zero(2, unknowns);
    // T1 moves only along the first side, so its x and y change by cos and sin times u[0] and its
    // matrix has rank one.
    toPoint(0, 0) = std::cos(firstSide);
    toPoint(1, 0) = std::sin(firstSide);
    solution.covariances.push_back(toPoint * inverse * toPoint.transpose());
    for (std::size_t i = 1; i < n; ++i) {
        solution.covariances.push_back(inverse.block<2, 2>(static_cast<Eigen::Index>(2 * i - 1),
                                                           static_cast<Eigen::Index>(2 * i - 1)));
    }
    for (Eigen::Index i = 0; i < observations; ++i) {
        const double r = 1 - p[i] * hat(i, i);
        const bool angle = i <= static_cast<Eigen::Index>(n);
        (angle ? solution.angleV : solution.legV).push_back(angle ? v[i] / RadiansPerSecond : v[i]);
        (angle ? solution.angleR : solution.legR).push_back(r);
    }
    solution.m0 = std::sqrt(v.dot(p.asDiagonal() * v) / 3);
    return solution;
}

LeastSquaresAdjustment adjusted(const Traverse& traverse, const AdjustmentWeights& weights) {
    const AdjustmentOutcome outcome = adjustByLeastSquares(traverse, weights);
    if (const auto* refusal = std::get_if<AdjustmentRefusal>(&outcome)) {
        // Reported without leaving the function, since gtest's fatal assertions need a void
        // return. The caller gets an empty result, so a test that indexes it has to assert the
        // sizes first.
        ADD_FAILURE() << refusal->message;
        return {};
    }
    return std::get<LeastSquaresAdjustment>(outcome);
}

const Point Orientation{1450, 830};
// A polygon of six points run clockwise (its left angles exterior).
const std::vector<Point> Hexagon = {{1000, 1000}, {1210, 1080}, {1260, 1310},
                                    {1090, 1420}, {880, 1300},  {860, 1110}};

std::vector<Point> runBackwards(std::vector<Point> polygon) {
    // B stays first and keeps its orientation. The left angles become interior ones, which sum to
    // 720° for six corners in place of 1440°.
    std::reverse(polygon.begin() + 1, polygon.end());
    return polygon;
}

TEST(LeastSquaresClosed, AgreesWithAnIndependentDenseAdjustment) {
    const AdjustmentWeights weights{5, 2, 2};
    for (const auto& polygon : {Hexagon, runBackwards(Hexagon)}) {
        const Traverse traverse = closedTraverse(Orientation, polygon, 12, 0.015);
        const DenseSolution expected = denseAdjustment(traverse, weights);
        const LeastSquaresAdjustment result = adjusted(traverse, weights);
        EXPECT_EQ(result.degreesOfFreedom, 3);
        EXPECT_NEAR(result.m0, expected.m0, 1e-6 * expected.m0);
        EXPECT_GT(expected.m0, 0.1);  // the noise is felt
        ASSERT_EQ(result.stations.size(), expected.stations.size());
        for (std::size_t s = 0; s < expected.stations.size(); ++s) {
            SCOPED_TRACE(result.stations[s].name);
            EXPECT_NEAR(result.stations[s].x, expected.stations[s].x, 1e-6);
            EXPECT_NEAR(result.stations[s].y, expected.stations[s].y, 1e-6);
            const Eigen::Matrix2d& q = expected.covariances[s];
            EXPECT_NEAR(result.stations[s].mx, std::sqrt(q(0, 0)), 1e-4 * std::sqrt(q(0, 0)));
            EXPECT_NEAR(result.stations[s].my, std::sqrt(q(1, 1)), 1e-4 * std::sqrt(q(1, 1)));
        }
        // The adjoining angle is listed as measured, with nothing checking it.
        ASSERT_EQ(result.angles.size(), expected.angleV.size() + 1);
        EXPECT_EQ(result.angles[0].point, 0u);
        EXPECT_EQ(result.angles[0].v, 0);
        EXPECT_EQ(result.angles[0].r, 0);
        for (std::size_t i = 0; i < expected.angleV.size(); ++i) {
            SCOPED_TRACE("angle " + std::to_string(i + 1));
            // The library's list has the adjoining angle in front, so it is shifted by one against
            // the dense solver's.
            EXPECT_NEAR(result.angles[i + 1].v, expected.angleV[i], 1e-4);
            EXPECT_NEAR(result.angles[i + 1].r, expected.angleR[i], 1e-5);
        }
        ASSERT_EQ(result.legs.size(), expected.legV.size());
        for (std::size_t i = 0; i < expected.legV.size(); ++i) {
            SCOPED_TRACE("leg " + std::to_string(i));
            EXPECT_NEAR(result.legs[i].v, expected.legV[i], 1e-7);
            EXPECT_NEAR(result.legs[i].r, expected.legR[i], 1e-5);
        }
    }
}

// On a good polygon the rigorous coordinates stay within a few millimetres
// of the classic computation's, which its differences report.
TEST(LeastSquaresClosed, AGoodPolygonAgreesWithTheClassicComputation) {
    const Traverse traverse = closedTraverse(Orientation, Hexagon, 6, 0.008);
    const LeastSquaresAdjustment result = adjusted(traverse, defaultWeights(defaultTolerances()));
    const auto classic = adjustByCompassRule(traverse, defaultTolerances());
    ASSERT_TRUE(classic);
    const auto classicStations = adjustedStations(traverse, classic->adjustment.walk);
    ASSERT_EQ(result.stations.size(), 5u);
    double largest = 0;
    for (std::size_t s = 0; s < result.stations.size(); ++s) {
        SCOPED_TRACE(result.stations[s].name);
        EXPECT_NEAR(result.stations[s].x, classicStations[s].x, 0.005);
        EXPECT_NEAR(result.stations[s].y, classicStations[s].y, 0.005);
        EXPECT_DOUBLE_EQ(result.stations[s].dx, result.stations[s].x - classicStations[s].x);
        largest = std::max(largest, std::hypot(result.stations[s].dx, result.stations[s].dy));
    }
    EXPECT_GT(largest, 1e-5);  // two computations, not one
    EXPECT_FALSE(result.blunder.suspected);
}

// A blunder of 2′ in one of the polygon's angles stands out among them.
TEST(LeastSquaresClosed, ABlunderedAngleIsFound) {
    Traverse traverse = closedTraverse(Orientation, Hexagon, 3, 0.005);
    // stations[2] is T3, which is point 3 because point 0 is B. The planted 120″ dwarfs the noise
    // of at most 3″. The group may hold other observations too, so the test asks just that this
    // angle is among them.
    traverse.stations[2].angle.seconds += 120;
    const LeastSquaresAdjustment result = adjusted(traverse, defaultWeights(defaultTolerances()));
    EXPECT_TRUE(result.blunder.suspected);
    EXPECT_NE(std::find(result.blunder.group.begin(), result.blunder.group.end(),
                        ObservationRef{ObservationRef::Angle, 3}),
              result.blunder.group.end());
}

}  // namespace
}  // namespace pelgor
