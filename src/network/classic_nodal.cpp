/*
 * Adjusts a system of traverse sheets in two least-squares steps, first the directions at the
 * nodal points, then their coordinates, and treats each sheet as a traverse between the ends so
 * fixed. ClassicMethod runs its stages in a set order, since each reads the members filled by the
 * one before; a stage that cannot go on returns a reason, which becomes the outcome. Both steps
 * reduce to differences between two ends and share solveDifferences. The second entry point skips
 * the adjustment and uses the same walking and closing helpers on coordinates supplied by the
 * caller.
 */
#include "network/classic_nodal.hpp"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <cmath>
#include <numbers>
#include <optional>

#include "network/provisional_values.hpp"

namespace pelgor {

namespace {

constexpr double Pi = std::numbers::pi;
// About 206265; turns a misclosure in radians into the arc seconds that the tolerance is compared
// in.
constexpr double SecondsPerRadian = 180 * 3600 / Pi;

// One sheet's equation between the unknowns at its ends (a node's place, or
// −1 where the end is known and its value is already in `value`):
// u_end − u_start = value with its weight.
struct Difference {
    int start = -1;
    int end = -1;
    double weight = 0;
    std::vector<double> value;  // one per right-hand side
};

// The weighted least-squares solution of the differences; nothing when the
// unknowns are not all determined.
std::optional<std::vector<std::vector<double>>> solveDifferences(
    int unknowns, const std::vector<Difference>& equations, std::size_t sides) {
    // Indexed by right-hand side first, then by unknown. With no unknowns each side gets an empty
    // vector and nothing is factored.
    std::vector<std::vector<double>> solution(sides, std::vector<double>(unknowns, 0.0));
    if (unknowns == 0) {
        return solution;
    }
    std::vector<Eigen::Triplet<double>> entries;
    Eigen::MatrixXd rhs = Eigen::MatrixXd::Zero(unknowns, static_cast<Eigen::Index>(sides));
    for (const auto& e : equations) {
        const int ends[2] = {e.start, e.end};
        const double signs[2] = {-1, 1};
        // Adds the equation to the normal equations: +weight at the diagonal place of each unknown
        // end, −weight where the two meet. Weight 0.25 and value 2 between unknowns 0 and 1 change
        // the right-hand side by −0.5 and +0.5. A known end has no row, and an equation with two
        // known ends adds nothing.
        for (int a = 0; a < 2; ++a) {
            if (ends[a] < 0) {
                continue;
            }
            for (std::size_t c = 0; c < sides; ++c) {
                rhs(ends[a], static_cast<Eigen::Index>(c)) += e.weight * signs[a] * e.value[c];
            }
            for (int b = 0; b < 2; ++b) {
                if (ends[b] >= 0) {
                    entries.emplace_back(ends[a], ends[b], e.weight * signs[a] * signs[b]);
                }
            }
        }
    }
    Eigen::SparseMatrix<double> normal(unknowns, unknowns);
    // Triplets at the same place are summed, which is how several sheets meeting at one nodal
    // point accumulate. A sheet that starts and ends at the same unknown adds terms that cancel to
    // zero.
    normal.setFromTriplets(entries.begin(), entries.end());
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt(normal);
    if (ldlt.info() != Eigen::Success) {
        return std::nullopt;
    }
    // A singular system can pass the factorization with a pivot that is just rounding noise, so
    // each pivot is also compared with its own diagonal element. The factorization reorders the
    // unknowns, and p[j] is the place of unknown j in D. The negated comparison rejects NaN as
    // well.
    const auto& d = ldlt.vectorD();
    const auto& p = ldlt.permutationP().indices();
    for (int j = 0; j < unknowns; ++j) {
        if (!(d[p[j]] > 1e-12 * normal.coeff(j, j))) {
            return std::nullopt;
        }
    }
    const Eigen::MatrixXd solved = ldlt.solve(rhs);
    for (std::size_t c = 0; c < sides; ++c) {
        for (int j = 0; j < unknowns; ++j) {
            solution[c][j] = solved(j, static_cast<Eigen::Index>(c));
        }
    }
    return solution;
}

// Brings an angle to within half a turn of zero, so 359° becomes −1°. Misclosures need this
// because sums of angles carry whole turns.
double wrapped(double angle) {
    return std::remainder(angle, 2 * Pi);
}

// Σβ + (n − 1)·180° of a sheet, radians.
double turning(const SystemSheet& sheet) {
    double sum = angleRadians(sheet.startAngle) + angleRadians(sheet.endAngle);
    for (const auto& station : sheet.stations) {
        sum += angleRadians(station.angle);
    }
    // With n = stations + 2 angles there are stations + 1 half turns, one per leg. Angles of 30°,
    // 180° and 150° over one station give 360° + 2 · 180° = 720°, so the end direction equals the
    // start direction. The sum keeps its whole turns, and a caller comparing directions has to
    // wrap the difference.
    return sum + static_cast<double>(sheet.stations.size() + 1) * Pi;
}

// A sheet walked from the direction at its start, its angular misclosure
// against the direction at its end (where it has one) spread evenly over
// its angles: the figures and the corrected increments.
struct WalkedSheet {
    ClassicSheet figures;
    std::vector<double> dx;
    std::vector<double> dy;
};

// Takes both directions as pointing from the sheet's end to its orientation target, in radians.
// Without an end direction the angles stay uncorrected, angularChecked is false and the angular
// figures keep their zeros. The linear misclosure is left for closeBetween, which needs the length
// summed here.
WalkedSheet walkSheet(const SystemSheet& sheet, double start, std::optional<double> end,
                      const Tolerances& tolerances) {
    const int n = static_cast<int>(sheet.stations.size()) + 2;
    WalkedSheet walked;
    ClassicSheet& figures = walked.figures;
    figures.file = sheet.file;
    figures.angleCount = n;
    figures.directionWeight = 1.0 / n;
    figures.angularChecked = end.has_value();
    double correction = 0;
    if (end) {
        const double misclosure = wrapped(start + turning(sheet) - *end);
        // The misclosure is measured minus given, so the correction has the opposite sign: +12″
        // over 4 angles takes 3″ off each.
        correction = -misclosure / n;
        figures.angularMisclosure = misclosure * SecondsPerRadian;
        figures.angularTolerance = tolerances.angularFactor * std::sqrt(n);
        figures.anglesOutOfTolerance =
            std::fabs(figures.angularMisclosure) > figures.angularTolerance;
    }
    // The start angle turns from the target direction to the first leg. The end angle leads to no
    // further leg; its share of the correction matters just for the closure on the end direction.
    double leg = start + angleRadians(sheet.startAngle) + correction;
    for (std::size_t i = 0; i < sheet.distances.size(); ++i) {
        if (i > 0) {
            // Adding π reverses the previous leg to look back from the station, and the station's
            // angle then turns to the next leg. Leg i uses station i − 1, so there may be at most
            // one more distance than stations.
            leg += Pi + angleRadians(sheet.stations[i - 1].angle) + correction;
        }
        walked.dx.push_back(sheet.distances[i] * std::cos(leg));
        walked.dy.push_back(sheet.distances[i] * std::sin(leg));
        figures.length += sheet.distances[i];
    }
    // Length is in metres, so 2500 m gives 0.4. A sheet of zero length gets weight 0 and has no
    // influence on the nodal coordinates.
    figures.coordinateWeight = figures.length > 0 ? 1000 / figures.length : 0;
    return walked;
}

// The linear misclosure of a sheet's increments between its fixed ends.
void closeBetween(ClassicSheet& figures, const std::vector<double>& dx,
                  const std::vector<double>& dy, std::pair<double, double> startPoint,
                  std::pair<double, double> endPoint, const Tolerances& tolerances) {
    double sx = 0;
    double sy = 0;
    for (std::size_t i = 0; i < dx.size(); ++i) {
        sx += dx[i];
        sy += dy[i];
    }
    // Walked end minus fixed end, so the corrections that remove the misclosure are subtracted
    // from the walked coordinates.
    figures.fx = startPoint.first + sx - endPoint.first;
    figures.fy = startPoint.second + sy - endPoint.second;
    figures.fabs = std::hypot(figures.fx, figures.fy);
    // A denominator: 2000 m with a misclosure of 0.1 m gives 20000, meaning 1:20000. The tolerance
    // test below uses the absolute misclosure, not this ratio.
    figures.relative = figures.fabs > 0 ? figures.length / figures.fabs : 0;
    figures.linesOutOfTolerance = figures.fabs > tolerances.absolute;
}

// Holds references to the system and its structure, so both must outlive the object. The stages
// append to result_ and run moves it out, so one object serves one run.
class ClassicMethod {
  public:
    ClassicMethod(const TraverseSystem& system, const SystemStructure& structure,
                  const Tolerances& tolerances)
        : system_(system),
          structure_(structure),
          tolerances_(tolerances),
          node_(structure.points.size(), -1) {
        // Turns a point's index into its place among the nodal points. Other points keep −1, the
        // mark by which solveDifferences recognises an end that is not an unknown.
        for (std::size_t n = 0; n < structure.nodal.size(); ++n) {
            node_[structure.nodal[n]] = static_cast<int>(n);
        }
    }

    // checkApplies has to pass first, because endDirection dereferences the targets it has
    // checked. Directions come before walking, as the increments need them, and the nodal
    // coordinates come from those increments. Linear misclosures wait until both ends of each
    // sheet have coordinates.
    ClassicOutcome run() {
        if (auto reason = checkApplies()) {
            return ClassicNotApplicable{*reason};
        }
        if (auto reason = nodalDirections()) {
            return ClassicNotApplicable{*reason};
        }
        walkSheets();
        if (auto reason = nodalCoordinates()) {
            return ClassicNotApplicable{*reason};
        }
        spreadLinearMisclosures();
        return std::move(result_);
    }

  private:
    const TraverseSystem& system_;
    const SystemStructure& structure_;
    Tolerances tolerances_;
    // By point index; the other node vectors are by place among the nodal points.
    std::vector<int> node_;
    std::vector<std::string> nodeTarget_;
    std::vector<double> nodeDirection_;  // radians
    std::vector<double> nodeX_;
    std::vector<double> nodeY_;
    // Each sheet's corrected increments.
    std::vector<std::vector<double>> dx_;
    std::vector<std::vector<double>> dy_;
    ClassicNodalMethod result_;

    const SystemPoint& point(int index) const { return structure_.points[index]; }

    // Also records the common target name of each nodal point in nodeTarget_, which the results
    // report later.
    std::optional<std::string> checkApplies() {
        nodeTarget_.assign(structure_.nodal.size(), {});
        for (std::size_t s = 0; s < system_.sheets.size(); ++s) {
            const SystemSheet& sheet = system_.sheets[s];
            const SheetStructure& structure = structure_.sheets[s];
            const std::pair<int, const std::optional<SheetName>*> ends[2] = {
                {structure.points.front(), &sheet.startOrientation},
                {structure.points.back(), &sheet.endOrientation}};
            const std::optional<AngleTarget> targets[2] = {structure.startTarget,
                                                           structure.endTarget};
            for (int e = 0; e < 2; ++e) {
                const auto& [at, orientation] = ends[e];
                if (!*orientation) {
                    return "лист " + sheet.file + " не ориентирован в точке " + point(at).name;
                }
                // A catalogue end must look at another catalogue point, because its direction is
                // computed from the two sets of coordinates. At a nodal point the target may be
                // any point, since the direction of that line is itself an unknown.
                if (point(at).kind == SystemPointKind::Known) {
                    if (targets[e]->kind != AngleTarget::Point ||
                        point(targets[e]->index).kind != SystemPointKind::Known) {
                        return "лист " + sheet.file + " ориентирован в пункте " + point(at).name +
                               " не на пункт каталога";
                    }
                    continue;
                }
                // The first sheet reaching a nodal point sets the target name and later ones must
                // match it. Sheets looking at different targets there would have no single
                // direction to share as one unknown.
                std::string& common = nodeTarget_[node_[at]];
                if (common.empty()) {
                    common = (*orientation)->name;
                } else if (common != (*orientation)->name) {
                    return "в узловой точке " + point(at).name +
                           " листы ориентированы на разные пункты (" + common + " и " +
                           (*orientation)->name + ")";
                }
            }
        }
        return std::nullopt;
    }

    // Direction from the end at `at` towards its target: known at a
    // catalogue point, the nodal line's at a nodal point.
    std::optional<double> endDirection(int at, const std::optional<AngleTarget>& target,
                                       const std::vector<std::optional<double>>& nodal) const {
        if (point(at).kind == SystemPointKind::Known) {
            const SystemPoint& to = point(target->index);
            // Counted from the x axis towards y, matching the cosine for dx and sine for dy in
            // walkSheet: a target 100 m away along y alone gives π/2.
            return std::atan2(to.y - point(at).y, to.x - point(at).x);
        }
        // Empty while the nodal line has no value yet, which nodalDirections uses to see how far
        // it has got.
        return nodal[node_[at]];
    }

    double turning(std::size_t s) const { return pelgor::turning(system_.sheets[s]); }

    // First carries directions from the catalogue ends through the sheets to get a provisional
    // value for each nodal line, then solves for small corrections to those values.
    std::optional<std::string> nodalDirections() {
        const std::size_t nodes = structure_.nodal.size();
        std::vector<std::optional<double>> provisional(nodes);
        // Repeats because a sheet may be listed before the one that gives its end a direction. If
        // N1–N2 precedes A–N1, with A known, the first pass finds N1, the second N2, and the third
        // finds nothing and ends the loop. Each pass that goes on fills at least one empty value,
        // so the loop terminates.
        for (bool progress = true; progress;) {
            progress = false;
            for (std::size_t s = 0; s < system_.sheets.size(); ++s) {
                const auto& st = structure_.sheets[s];
                const int a = st.points.front();
                const int b = st.points.back();
                const auto start = endDirection(a, st.startTarget, provisional);
                const auto end = endDirection(b, st.endTarget, provisional);
                if (start && !end) {
                    provisional[node_[b]] = *start + turning(s);
                    progress = true;
                } else if (end && !start) {
                    // The same relation run backwards: the start direction is the end direction
                    // less the sheet's turning.
                    provisional[node_[a]] = *end - turning(s);
                    progress = true;
                }
            }
        }
        std::vector<Difference> equations;
        for (std::size_t s = 0; s < system_.sheets.size(); ++s) {
            const auto& st = structure_.sheets[s];
            const int a = st.points.front();
            const int b = st.points.back();
            const auto start = endDirection(a, st.startTarget, provisional);
            const auto end = endDirection(b, st.endTarget, provisional);
            // The loop above stops when no sheet has a direction at just one end, so a sheet
            // failing here has none at either end and no chain of sheets links it to a catalogue
            // direction.
            if (!start || !end) {
                return "направление узловой линии в точке " + point(start ? b : a).name +
                       " не связано ни с одним исходным направлением";
            }
            Difference equation;
            equation.start = node_[a];
            equation.end = node_[b];
            // One over the number of angles, so a sheet with 3 stations weighs 1/5 and long sheets
            // count for less. The value below is wrapped since provisional directions may differ
            // by whole turns; if end − start − turning is +6″, the end's correction less the
            // start's should be −6″.
            equation.weight = 1.0 / static_cast<double>(system_.sheets[s].stations.size() + 2);
            // Reduced to the provisional values: the correction of the end's
            // direction minus that of the start's takes up the misclosure.
            equation.value = {-wrapped(*end - *start - turning(s))};
            equations.push_back(std::move(equation));
        }
        const auto solved = solveDifferences(static_cast<int>(nodes), equations, 1);
        if (!solved) {
            return "направления узловых линий не определяются";
        }
        nodeDirection_.resize(nodes);
        for (std::size_t n = 0; n < nodes; ++n) {
            // May lie outside one turn; walkSheet wraps the difference it forms, and the listed
            // degrees are reduced in nodalCoordinates.
            nodeDirection_[n] = *provisional[n] + (*solved)[0][n];
        }
        return std::nullopt;
    }

    // Walks each sheet between the adjusted directions, so what remains of its angular misclosure
    // is spread over its angles. The figures are appended in sheet order, and later stages rely on
    // result_.sheets[s] belonging to system_.sheets[s].
    void walkSheets() {
        std::vector<std::optional<double>> adjusted(nodeDirection_.begin(), nodeDirection_.end());
        dx_.resize(system_.sheets.size());
        dy_.resize(system_.sheets.size());
        for (std::size_t s = 0; s < system_.sheets.size(); ++s) {
            const auto& st = structure_.sheets[s];
            WalkedSheet walked = walkSheet(
                system_.sheets[s], *endDirection(st.points.front(), st.startTarget, adjusted),
                endDirection(st.points.back(), st.endTarget, adjusted), tolerances_);
            dx_[s] = std::move(walked.dx);
            dy_[s] = std::move(walked.dy);
            result_.sheets.push_back(walked.figures);
        }
    }

    // Solves x and y together as two right-hand sides, since both have the same weights and the
    // same normal matrix.
    std::optional<std::string> nodalCoordinates() {
        std::vector<Difference> equations;
        for (std::size_t s = 0; s < system_.sheets.size(); ++s) {
            const auto& st = structure_.sheets[s];
            Difference equation;
            equation.start = node_[st.points.front()];
            equation.end = node_[st.points.back()];
            equation.weight = result_.sheets[s].coordinateWeight;
            double sx = 0;
            double sy = 0;
            for (std::size_t i = 0; i < dx_[s].size(); ++i) {
                sx += dx_[s][i];
                sy += dy_[s][i];
            }
            // Known ends move to the right-hand side.
            for (const auto& [at, sign] :
                 {std::pair{st.points.front(), 1.0}, std::pair{st.points.back(), -1.0}}) {
                if (point(at).kind == SystemPointKind::Known) {
                    sx += sign * point(at).x;
                    sy += sign * point(at).y;
                }
            }
            // The equation is end − start = sum of increments. A known start at x = 1000 with
            // increments of 250 leaves end = 1250; a known end is subtracted instead, leaving
            // −start on the left.
            equation.value = {sx, sy};
            equations.push_back(std::move(equation));
        }
        const auto solved =
            solveDifferences(static_cast<int>(structure_.nodal.size()), equations, 2);
        if (!solved) {
            return "координаты узловых точек не определяются";
        }
        nodeX_ = (*solved)[0];
        nodeY_ = (*solved)[1];
        for (std::size_t n = 0; n < structure_.nodal.size(); ++n) {
            double degrees = nodeDirection_[n] * 180 / Pi;
            // fmod keeps the sign of its argument, so −30° stays −30° and needs the full turn
            // added to become 330°.
            degrees = std::fmod(degrees, 360.0);
            if (degrees < 0) {
                degrees += 360;
            }
            result_.nodes.push_back(
                {point(structure_.nodal[n]).name, nodeTarget_[n], degrees, nodeX_[n], nodeY_[n]});
            // Nodal points go in here, before spreadLinearMisclosures appends the stations, which
            // gives the points their order.
            result_.points.push_back({point(structure_.nodal[n]).name, nodeX_[n], nodeY_[n]});
        }
        return std::nullopt;
    }

    // Coordinates of a sheet's end, from the catalogue or the adjustment; valid once
    // nodalCoordinates has succeeded.
    std::pair<double, double> fixed(int at) const {
        if (point(at).kind == SystemPointKind::Known) {
            return {point(at).x, point(at).y};
        }
        return {nodeX_[node_[at]], nodeY_[node_[at]]};
    }

    // Closes each sheet between its fixed ends and appends its corrected stations. The end points
    // are not appended here: nodal ones are already listed and catalogue ones are not new.
    void spreadLinearMisclosures() {
        for (std::size_t s = 0; s < system_.sheets.size(); ++s) {
            const auto& st = structure_.sheets[s];
            ClassicSheet& figures = result_.sheets[s];
            const auto [x0, y0] = fixed(st.points.front());
            closeBetween(figures, dx_[s], dy_[s], {x0, y0}, fixed(st.points.back()), tolerances_);
            const auto& sheet = system_.sheets[s];
            double x = x0;
            double y = y0;
            double along = 0;
            for (std::size_t k = 0; k < sheet.stations.size(); ++k) {
                along += sheet.distances[k];
                x += dx_[s][k];
                y += dy_[s][k];
                // The share is the distance walked so far over the sheet's length: with fx = 0.08
                // m and 400 m in all, a station 100 m along moves by −0.02 m. x and y stay
                // uncorrected, so each station gets its share from the whole misclosure and
                // corrections do not pile up.
                const double share = figures.length > 0 ? along / figures.length : 0;
                result_.points.push_back(
                    {sheet.stations[k].point.name, x - figures.fx * share, y - figures.fy * share});
            }
        }
    }
};

}  // namespace

ClassicOutcome classicNodalMethod(const TraverseSystem& system, const SystemStructure& structure,
                                  const Tolerances& tolerances) {
    return ClassicMethod(system, structure, tolerances).run();
}

// The result has one entry per sheet in the order of system.sheets. No check of common targets is
// needed, as each direction is computed from coordinates.
std::vector<std::optional<ClassicSheet>> sheetMisclosuresBetweenFixedEnds(
    const TraverseSystem& system, const SystemStructure& structure, const Tolerances& tolerances,
    const std::vector<std::optional<std::pair<double, double>>>& coordinates) {
    const auto placeOf = [&](int at) { return coordinates[static_cast<std::size_t>(at)]; };
    // The direction from a sheet's end towards its target, where both have
    // coordinates.
    const auto direction = [&](int at,
                               const std::optional<AngleTarget>& target) -> std::optional<double> {
        if (!target || target->kind != AngleTarget::Point) {
            return std::nullopt;
        }
        const auto from = placeOf(at);
        const auto to = placeOf(target->index);
        if (!from || !to) {
            return std::nullopt;
        }
        return std::atan2(to->second - from->second, to->first - from->first);
    };
    std::vector<std::optional<ClassicSheet>> sheets;
    for (std::size_t s = 0; s < system.sheets.size(); ++s) {
        const SheetStructure& st = structure.sheets[s];
        const auto start = direction(st.points.front(), st.startTarget);
        const auto startPoint = placeOf(st.points.front());
        const auto endPoint = placeOf(st.points.back());
        // An empty entry keeps the later sheets at their own index. A missing end direction does
        // not bring a sheet here: it is walked with uncorrected angles, and its linear misclosure
        // is still found.
        if (!start || !startPoint || !endPoint) {
            sheets.emplace_back();
            continue;
        }
        WalkedSheet walked = walkSheet(system.sheets[s], *start,
                                       direction(st.points.back(), st.endTarget), tolerances);
        // Has to follow walkSheet, whose length the relative misclosure is computed from.
        closeBetween(walked.figures, walked.dx, walked.dy, *startPoint, *endPoint, tolerances);
        sheets.push_back(walked.figures);
    }
    return sheets;
}

}  // namespace pelgor
