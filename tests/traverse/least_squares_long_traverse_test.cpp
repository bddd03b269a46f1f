// The station covariances of a straight traverse of 100,000 equal legs
// against a reference carried out in quadruple precision by the textbook
// form: the open traverse's covariance less its conditioning on the three
// closing conditions, Q = F Q_l Fᵀ − D M⁻¹ Dᵀ with D = F Q_l Bᵀ and
// M = B Q_l Bᵀ. Near the end of the traverse the two terms agree to about
// thirteen digits, so that form is useless in double precision; in
// __float128 it keeps some twenty digits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "traverse/least_squares.hpp"

namespace pelgor {
namespace {

using Quad = __float128;

constexpr int LegCount = 100000;
constexpr double LegLength = 100;
constexpr double DirectionDegrees = 30;

template <typename Real>
struct Covariance {
    Real xx, yy, xy;
};

// x = M⁻¹ b for a symmetric positive definite 3 × 3 M, by Cholesky.
template <typename Real>
std::array<Real, 3> solve(const Real (&m)[3][3], const std::array<Real, 3>& b) {
    Real l[3][3] = {};
    for (int j = 0; j < 3; ++j) {
        Real pivot = m[j][j];
        for (int k = 0; k < j; ++k) {
            pivot -= l[j][k] * l[j][k];
        }
        // sqrt by Newton from the double's root: no libquadmath call needed.
        Real root = std::sqrt(static_cast<double>(pivot));
        for (int step = 0; step < 4; ++step) {
            root = (root + pivot / root) / 2;
        }
        l[j][j] = root;
        for (int i = j + 1; i < 3; ++i) {
            Real sum = m[i][j];
            for (int k = 0; k < j; ++k) {
                sum -= l[i][k] * l[j][k];
            }
            l[i][j] = sum / root;
        }
    }
    std::array<Real, 3> y{};
    for (int i = 0; i < 3; ++i) {
        Real sum = b[i];
        for (int k = 0; k < i; ++k) {
            sum -= l[i][k] * y[k];
        }
        y[i] = sum / l[i][i];
    }
    for (int i = 2; i >= 0; --i) {
        Real sum = y[i];
        for (int k = i + 1; k < 3; ++k) {
            sum -= l[k][i] * y[k];
        }
        y[i] = sum / l[i][i];
    }
    return y;
}

// Every station's covariance in the textbook form, with prefix sums over the
// observations before it.
template <typename Real>
std::vector<Covariance<Real>> textbookCovariances(double angleSigmaSeconds, double legSigmaMetres) {
    const Real radians = static_cast<Real>(std::numbers::pi) / 180;
    const Real c = std::cos(DirectionDegrees * std::numbers::pi / 180);
    const Real s = std::sin(DirectionDegrees * std::numbers::pi / 180);
    const Real va = (angleSigmaSeconds * radians / 3600) * (angleSigmaSeconds * radians / 3600);
    const Real vs = static_cast<Real>(legSigmaMetres) * legSigmaMetres;
    const auto X = [&](int j) { return j * static_cast<Real>(LegLength) * c; };
    const auto Y = [&](int j) { return j * static_cast<Real>(LegLength) * s; };
    const Real xe = X(LegCount);
    const Real ye = Y(LegCount);

    // M over every angle (points 0 … LegCount) and every leg.
    Real m[3][3] = {};
    for (int j = 0; j <= LegCount; ++j) {
        const Real b[3] = {1, -(ye - Y(j)), xe - X(j)};
        for (int p = 0; p < 3; ++p) {
            for (int q = 0; q < 3; ++q) {
                m[p][q] += va * b[p] * b[q];
            }
        }
    }
    const Real legRow[3] = {0, c, s};
    for (int p = 0; p < 3; ++p) {
        for (int q = 0; q < 3; ++q) {
            m[p][q] += LegCount * vs * legRow[p] * legRow[q];
        }
    }

    std::vector<Covariance<Real>> result;
    Real n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;  // over the angles before the station
    for (int station = 1; station < LegCount; ++station) {
        const int j = station - 1;
        n += 1;
        sx += X(j);
        sy += Y(j);
        sxx += X(j) * X(j);
        syy += Y(j) * Y(j);
        sxy += X(j) * Y(j);
        const Real x = X(station);
        const Real y = Y(station);
        const Real legs = station * vs;  // the legs before the station
        // F Q Fᵀ: angles move the station across, legs along their direction.
        const Real fxx = va * (n * y * y - 2 * y * sy + syy) + legs * c * c;
        const Real fyy = va * (n * x * x - 2 * x * sx + sxx) + legs * s * s;
        const Real fxy = -va * (n * x * y - y * sx - x * sy + sxy) + legs * c * s;
        // D = F Q Bᵀ, one row per coordinate.
        const std::array<Real, 3> dx = {-va * (n * y - sy),
                                        va * (n * y * ye - y * sy - ye * sy + syy) + legs * c * c,
                                        -va * (n * y * xe - y * sx - xe * sy + sxy) + legs * c * s};
        const std::array<Real, 3> dy = {va * (n * x - sx),
                                        -va * (n * x * ye - x * sy - ye * sx + sxy) + legs * s * c,
                                        va * (n * x * xe - x * sx - xe * sx + sxx) + legs * s * s};
        const auto mdx = solve<Real>(m, dx);
        const auto mdy = solve<Real>(m, dy);
        const auto dot = [](const std::array<Real, 3>& a, const std::array<Real, 3>& b) {
            return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        };
        result.push_back({fxx - dot(dx, mdx), fyy - dot(dy, mdy), fxy - dot(dx, mdy)});
    }
    return result;
}

Traverse straightTraverse() {
    const double c = std::cos(DirectionDegrees * std::numbers::pi / 180);
    const double s = std::sin(DirectionDegrees * std::numbers::pi / 180);
    const auto point = [&](const char* name, int j) {
        return ControlPoint{name, j * LegLength * c, j * LegLength * s, 0};
    };
    Traverse t;
    t.startOrientation = point("O", -1);
    t.start = point("A", 0);
    t.startAngle = {180, 0, 0};
    t.firstDistance = LegLength;
    t.stations.resize(LegCount - 1, {"       S", "S", {180, 0, 0}, LegLength});
    t.end = point("E", LegCount);
    t.endAngle = {180, 0, 0};
    t.endOrientation = point("F", LegCount + 1);
    return t;
}

// The largest relative error of the variances of x and y against the
// reference; a variance that is not positive counts as an error of 1.
template <typename Real>
double largestError(const std::vector<Covariance<Real>>& variances,
                    const std::vector<Covariance<Quad>>& reference) {
    double worst = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        for (const auto& [value, exact] :
             {std::pair{static_cast<double>(variances[i].xx), static_cast<double>(reference[i].xx)},
              std::pair{static_cast<double>(variances[i].yy),
                        static_cast<double>(reference[i].yy)}}) {
            worst = std::max(worst, value > 0 ? std::fabs(value - exact) / exact : 1.0);
        }
    }
    return worst;
}

TEST(LeastSquaresLongTraverse, EveryVarianceAgreesWithTheQuadruplePrecisionReference) {
    const AdjustmentWeights weights = defaultWeights(defaultTolerances());
    const auto outcome = adjustByLeastSquares(straightTraverse(), weights);
    ASSERT_TRUE(std::holds_alternative<LeastSquaresAdjustment>(outcome));
    const auto& stations = std::get<LeastSquaresAdjustment>(outcome).stations;
    const double legSigma = (weights.distanceA + weights.distancePpm * LegLength / 1000) / 1000;
    const auto reference = textbookCovariances<Quad>(weights.angle, legSigma);
    ASSERT_EQ(stations.size(), reference.size());
    std::vector<Covariance<double>> adjusted;
    for (const auto& station : stations) {
        EXPECT_GT(station.b, 0) << station.name;
        adjusted.push_back({station.mx * station.mx, station.my * station.my, 0});
    }
    const double worst = largestError(adjusted, reference);
    EXPECT_LE(worst, 1e-6);
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.3g", worst);
    RecordProperty("largest_relative_error", figure);
    // The fixture is long enough to matter: the textbook form itself, in
    // double precision, misses by far more.
    EXPECT_GT(largestError(textbookCovariances<double>(weights.angle, legSigma), reference), 1e-4);
}

}  // namespace
}  // namespace pelgor
