#include "test_systems.hpp"

#include <Eigen/Dense>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>

namespace pelgor::testing {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double SecondsPerRadian = 180 * 3600 / Pi;

double direction(const TrueLayout& layout, const std::string& from, const std::string& to) {
    const auto target = layout.points.find(to);
    if (target == layout.points.end()) {
        return layout.targetDirections.at(from + ">" + to);
    }
    const auto& a = layout.points.at(from);
    return std::atan2(target->second.second - a.second, target->second.first - a.first);
}

MeasuredAngle measured(double radians) {
    double degrees = std::fmod(radians * 180 / Pi, 360.0);
    if (degrees < 0) {
        degrees += 360;
    }
    return {degrees, 0, 0};
}

// A fixed pattern of errors in [−1, 1].
double pattern(int i) {
    return std::sin(1.7 * i + 0.3) * std::cos(0.9 * i);
}

}  // namespace

TraverseSystem layOut(const TrueLayout& layout, const std::vector<SheetPath>& paths,
                      double angleNoiseSeconds, double legNoiseMetres) {
    TraverseSystem system;
    for (const auto& name : layout.catalogue) {
        const auto& p = layout.points.at(name);
        system.catalogue.push_back({name, p.first, p.second, 0});
    }
    int noise = 0;
    int line = 0;
    auto angleAt = [&](const std::string& at, const std::string& back, const std::string& forward) {
        return measured(direction(layout, at, forward) - direction(layout, at, back) +
                        angleNoiseSeconds * pattern(++noise) / SecondsPerRadian);
    };
    for (std::size_t s = 0; s < paths.size(); ++s) {
        const SheetPath& path = paths[s];
        SystemSheet sheet;
        sheet.file = "Thdat_" + std::to_string(s + 1) + ".txt";
        line = 0;
        const auto& points = path.points;
        if (path.startOrientation) {
            sheet.startOrientation = SheetName{*path.startOrientation, ++line};
            sheet.startAngle = angleAt(points[0], *path.startOrientation, points[1]);
        }
        sheet.start = {points[0], ++line};
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const auto& a = layout.points.at(points[i]);
            const auto& b = layout.points.at(points[i + 1]);
            sheet.distances.push_back(std::hypot(b.first - a.first, b.second - a.second) +
                                      legNoiseMetres * pattern(++noise));
            ++line;
            if (i + 2 < points.size()) {
                SheetStationEntry station;
                station.point = {points[i + 1], ++line};
                station.angle = angleAt(points[i + 1], points[i], points[i + 2]);
                sheet.stations.push_back(station);
            }
        }
        sheet.end = {points.back(), ++line};
        if (path.endOrientation) {
            sheet.endAngle =
                angleAt(points.back(), points[points.size() - 2], *path.endOrientation);
            sheet.endOrientation = SheetName{*path.endOrientation, ++line};
        }
        system.sheets.push_back(std::move(sheet));
    }
    return system;
}

DenseSolution denseSolution(const TraverseSystem& system, double sigmaAngleSeconds,
                            double sigmaDistanceMetres, const PointsXY& startingPoints) {
    std::map<std::string, std::pair<double, double>> known;
    for (const auto& p : system.catalogue) {
        known[p.name] = {p.x, p.y};
    }
    std::set<std::string> pointNames;
    for (const auto& sheet : system.sheets) {
        for (const SheetName* p : sheet.traversePoints()) {
            pointNames.insert(p->name);
        }
    }
    // Unknowns: new points, then directions to targets without coordinates.
    std::map<std::string, int> unknown;
    int count = 0;
    for (const auto& name : pointNames) {
        if (!known.count(name)) {
            unknown[name] = count;
            count += 2;
        }
    }
    std::map<std::string, int> directionUnknown;
    auto isPoint = [&](const std::string& name) {
        return known.count(name) || pointNames.count(name);
    };
    for (const auto& sheet : system.sheets) {
        if (sheet.startOrientation && !isPoint(sheet.startOrientation->name)) {
            directionUnknown.emplace(sheet.start.name + ">" + sheet.startOrientation->name, -1);
        }
        if (sheet.endOrientation && !isPoint(sheet.endOrientation->name)) {
            directionUnknown.emplace(sheet.end.name + ">" + sheet.endOrientation->name, -1);
        }
    }
    for (auto& [key, index] : directionUnknown) {
        index = count++;
    }

    // Observations as functions of the unknowns.
    using Parameters = Eigen::VectorXd;
    struct Observation {
        std::function<double(const Parameters&)> value;
        double observed = 0;
        double sigma = 0;
        bool angle = false;
    };
    auto xy = [&](const std::string& name, const Parameters& p) {
        if (known.count(name)) {
            return known[name];
        }
        const int i = unknown.at(name);
        return std::pair{p[i], p[i + 1]};
    };
    auto dir = [&](const std::string& from, const std::string& to, const Parameters& p) {
        if (!isPoint(to)) {
            return p[directionUnknown.at(from + ">" + to)];
        }
        const auto a = xy(from, p);
        const auto b = xy(to, p);
        return std::atan2(b.second - a.second, b.first - a.first);
    };
    std::vector<Observation> observations;
    std::vector<Observation> legs;
    const double sigmaAngle = sigmaAngleSeconds / SecondsPerRadian;
    auto addAngle = [&](std::string at, std::string back, std::string forward, MeasuredAngle a) {
        observations.push_back(
            {[=](const Parameters& p) { return dir(at, forward, p) - dir(at, back, p); },
             decimalDegrees(a) * Pi / 180, sigmaAngle, true});
    };
    for (const auto& sheet : system.sheets) {
        const auto points = sheet.traversePoints();
        if (sheet.startOrientation) {
            addAngle(sheet.start.name, sheet.startOrientation->name, points[1]->name,
                     sheet.startAngle);
        }
        for (std::size_t k = 0; k < sheet.stations.size(); ++k) {
            addAngle(points[k + 1]->name, points[k]->name, points[k + 2]->name,
                     sheet.stations[k].angle);
        }
        if (sheet.endOrientation) {
            addAngle(sheet.end.name, points[points.size() - 2]->name, sheet.endOrientation->name,
                     sheet.endAngle);
        }
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const std::string from = points[i]->name;
            const std::string to = points[i + 1]->name;
            observations.push_back({[=](const Parameters& p) {
                                        const auto a = xy(from, p);
                                        const auto b = xy(to, p);
                                        return std::hypot(b.first - a.first, b.second - a.second);
                                    },
                                    sheet.distances[i], sigmaDistanceMetres, false});
        }
    }
    const int n = static_cast<int>(observations.size());
    auto residual = [&](const Observation& o, const Parameters& p) {
        const double d = o.value(p) - o.observed;
        return o.angle ? std::remainder(d, 2 * Pi) : d;
    };

    // Provisional values: each sheet walked forward from an oriented start
    // whose point and orientation are already placed.
    Parameters p = Parameters::Zero(count);
    {
        std::set<std::string> placed;
        for (const auto& [name, at] : known) {
            placed.insert(name);
        }
        std::map<std::string, double> placedDirections;
        bool progress = true;
        while (progress) {
            progress = false;
            for (const auto& sheet : system.sheets) {
                const auto points = sheet.traversePoints();
                if (!placed.count(sheet.start.name) || !sheet.startOrientation) {
                    continue;
                }
                double leg = 0;
                const std::string& target = sheet.startOrientation->name;
                if (isPoint(target)) {
                    if (!placed.count(target)) {
                        continue;
                    }
                    leg = dir(sheet.start.name, target, p);
                } else {
                    const auto it = placedDirections.find(sheet.start.name + ">" + target);
                    if (it == placedDirections.end()) {
                        continue;
                    }
                    leg = it->second;
                }
                leg += decimalDegrees(sheet.startAngle) * Pi / 180;
                auto at = xy(sheet.start.name, p);
                bool fresh = false;
                for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                    if (i > 0) {
                        leg += Pi + decimalDegrees(sheet.stations[i - 1].angle) * Pi / 180;
                    }
                    at = {at.first + sheet.distances[i] * std::cos(leg),
                          at.second + sheet.distances[i] * std::sin(leg)};
                    const std::string& name = points[i + 1]->name;
                    if (!placed.count(name)) {
                        p[unknown.at(name)] = at.first;
                        p[unknown.at(name) + 1] = at.second;
                        placed.insert(name);
                        fresh = true;
                    }
                }
                if (sheet.endOrientation && !isPoint(sheet.endOrientation->name)) {
                    const std::string key = sheet.end.name + ">" + sheet.endOrientation->name;
                    if (!placedDirections.count(key)) {
                        placedDirections[key] =
                            leg + Pi + decimalDegrees(sheet.endAngle) * Pi / 180;
                        p[directionUnknown.at(key)] = placedDirections[key];
                        fresh = true;
                    }
                }
                progress = progress || fresh;
            }
        }
        for (const auto& [name, at] : startingPoints) {
            if (!placed.count(name) && unknown.count(name)) {
                p[unknown.at(name)] = at.first;
                p[unknown.at(name) + 1] = at.second;
            }
        }
    }

    Eigen::MatrixXd a(n, count);
    Eigen::VectorXd l(n);
    Eigen::VectorXd weight(n);
    Eigen::MatrixXd q;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < n; ++i) {
            weight[i] = 1 / (observations[i].sigma * observations[i].sigma);
            l[i] = -residual(observations[i], p);
            for (int j = 0; j < count; ++j) {
                const double h =
                    j >= count - static_cast<int>(directionUnknown.size()) ? 1e-7 : 1e-4;
                Parameters plus = p;
                Parameters minus = p;
                plus[j] += h;
                minus[j] -= h;
                a(i, j) = std::remainder(observations[i].value(plus) - observations[i].value(minus),
                                         2 * Pi) /
                          (2 * h);
            }
        }
        const Eigen::MatrixXd normal = a.transpose() * weight.asDiagonal() * a;
        q = normal.inverse();
        const Eigen::VectorXd step = q * (a.transpose() * weight.asDiagonal() * l);
        p += step;
        if (step.cwiseAbs().maxCoeff() < 1e-10) {
            break;
        }
    }
    DenseSolution solution;
    double pvv = 0;
    for (int i = 0; i < n; ++i) {
        const double v = residual(observations[i], p);
        pvv += weight[i] * v * v;
        const double r = 1 - weight[i] * a.row(i).dot(q * a.row(i).transpose());
        (observations[i].angle ? solution.angleR : solution.legR).push_back(r);
    }
    solution.degreesOfFreedom = n - count;
    solution.m0 = std::sqrt(pvv / solution.degreesOfFreedom);
    for (const auto& [name, i] : unknown) {
        solution.coordinates[name] = {p[i], p[i + 1]};
        solution.covariances[name] = {q(i, i), q(i + 1, i + 1), q(i, i + 1)};
    }
    return solution;
}

TraverseSystem threeSheetsAtOneNode() {
    TrueLayout layout;
    layout.points = {{"O1", {1000, 0}},   {"K1", {0, 0}},       {"A1", {200, 150}},
                     {"A2", {420, 260}},  {"N1", {600, 500}},   {"B1", {800, 700}},
                     {"B2", {1000, 850}}, {"K2", {1150, 1100}}, {"O2", {1500, 1500}},
                     {"C1", {700, 250}},  {"C2", {900, 100}},   {"K3", {1100, -50}}};
    layout.catalogue = {"O1", "K1", "K2", "O2", "K3"};
    layout.targetDirections = {{"N1>M1", 0.7}};
    return layOut(layout,
                  {{"O1", {"K1", "A1", "A2", "N1"}, "M1"},
                   {"O2", {"K2", "B2", "B1", "N1"}, "M1"},
                   {"M1", {"N1", "C1", "C2", "K3"}, std::nullopt}},
                  4, 0.006);
}

}  // namespace pelgor::testing
