#include "traverse/symmetric3.hpp"

#include <cmath>

namespace pelgor {

namespace {

// A pivot smaller than this share of its diagonal element has lost every
// digit to the elements before it.
constexpr double SingularPivot = 1e-13;

// y = L⁻¹ b.
std::array<double, 3> forwardSubstitute(const Symmetric3& l, const std::array<double, 3>& b) {
    std::array<double, 3> y{};
    for (int i = 0; i < 3; ++i) {
        double sum = b[i];
        for (int j = 0; j < i; ++j) {
            sum -= l.m[i][j] * y[j];
        }
        y[i] = sum / l.m[i][i];
    }
    return y;
}

}  // namespace

std::optional<Symmetric3> choleskyFactor(const Symmetric3& s) {
    Symmetric3 l;
    for (int j = 0; j < 3; ++j) {
        double pivot = s.m[j][j];
        for (int k = 0; k < j; ++k) {
            pivot -= l.m[j][k] * l.m[j][k];
        }
        if (!(pivot > SingularPivot * s.m[j][j]) || !std::isfinite(pivot)) {
            return std::nullopt;
        }
        l.m[j][j] = std::sqrt(pivot);
        for (int i = j + 1; i < 3; ++i) {
            double sum = s.m[i][j];
            for (int k = 0; k < j; ++k) {
                sum -= l.m[i][k] * l.m[j][k];
            }
            l.m[i][j] = sum / l.m[j][j];
        }
    }
    return l;
}

std::array<double, 3> choleskySolve(const Symmetric3& l, const std::array<double, 3>& b) {
    std::array<double, 3> x = forwardSubstitute(l, b);
    for (int i = 2; i >= 0; --i) {
        double sum = x[i];
        for (int j = i + 1; j < 3; ++j) {
            sum -= l.m[j][i] * x[j];
        }
        x[i] = sum / l.m[i][i];
    }
    return x;
}

double choleskyQuadratic(const Symmetric3& l, const std::array<double, 3>& b) {
    const std::array<double, 3> y = forwardSubstitute(l, b);
    return y[0] * y[0] + y[1] * y[1] + y[2] * y[2];
}

Symmetric3 congruence(const std::array<std::array<double, 3>, 3>& a, const Symmetric3& s) {
    std::array<std::array<double, 3>, 3> as{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) {
                as[i][j] += a[i][k] * s.m[k][j];
            }
        }
    }
    Symmetric3 result;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j <= i; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k) {
                sum += as[i][k] * a[j][k];
            }
            result.m[i][j] = sum;
            result.m[j][i] = sum;
        }
    }
    return result;
}

Symmetric3 subtractConditioned(const Symmetric3& p, const Symmetric3& l) {
    // Column j of W = L⁻¹ P.
    std::array<std::array<double, 3>, 3> w{};
    for (int j = 0; j < 3; ++j) {
        w[j] = forwardSubstitute(l, {p.m[0][j], p.m[1][j], p.m[2][j]});
    }
    Symmetric3 result;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j <= i; ++j) {
            const double value =
                p.m[i][j] - (w[i][0] * w[j][0] + w[i][1] * w[j][1] + w[i][2] * w[j][2]);
            result.m[i][j] = value;
            result.m[j][i] = value;
        }
    }
    return result;
}

}  // namespace pelgor
