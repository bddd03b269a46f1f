#include "network_command/network_sketch.hpp"

#include <cmath>
#include <map>
#include <set>

#include "traverse/traverse.hpp"
#include "traverse_tools/sketch_adjustment.hpp"

namespace pelgor {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double RayShare = 0.03;  // a direction-only target's ray, of the page width

struct Ground {
    double x = 0;
    double y = 0;
};

// Where every point of the structure stands after the adjustment: the
// catalogue's coordinates, or the rigorous ones.
std::vector<Ground> groundPoints(const NetworkComputation& c) {
    std::map<std::string, const AdjustedStation*> adjusted;
    for (const auto& point : c.rigorous.points) {
        adjusted[point.name] = &point;
    }
    std::vector<Ground> ground(c.structure.points.size());
    for (std::size_t p = 0; p < ground.size(); ++p) {
        const SystemPoint& point = c.structure.points[p];
        if (point.kind == SystemPointKind::Known) {
            ground[p] = {point.x, point.y};
        } else if (const auto it = adjusted.find(point.name); it != adjusted.end()) {
            ground[p] = {it->second->x, it->second->y};
        }
    }
    return ground;
}

// The points drawn: those the sheets pass through and the points they are
// oriented at.
std::set<int> drawnPoints(const SystemStructure& structure) {
    std::set<int> drawn;
    for (const auto& sheet : structure.sheets) {
        drawn.insert(sheet.points.begin(), sheet.points.end());
        for (const auto* target : {&sheet.startTarget, &sheet.endTarget}) {
            if (*target && (*target)->kind == AngleTarget::Point) {
                drawn.insert((*target)->index);
            }
        }
    }
    return drawn;
}

double azimuth(const Ground& from, const Ground& to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

}  // namespace

TraverseSketch networkSketch(const NetworkComputation& c, double width, double height) {
    TraverseSketch sketch;
    sketch.width = width;
    sketch.height = height;
    const std::vector<Ground> ground = groundPoints(c);
    const std::set<int> drawn = drawnPoints(c.structure);
    if (drawn.empty()) {
        return sketch;
    }
    GroundExtent extent{ground[*drawn.begin()].x, ground[*drawn.begin()].x,
                        ground[*drawn.begin()].y, ground[*drawn.begin()].y};
    for (const int p : drawn) {
        extent.include(ground[p].x, ground[p].y);
    }
    const PageProjection project = fitToPage(extent, width, height);
    sketch.scale = project.scale;

    // Catalogue points first, then the nodal points, then the stations: the
    // later ones are drawn over the earlier.
    std::map<int, std::size_t> onPage;
    for (const SystemPointKind kind :
         {SystemPointKind::Known, SystemPointKind::Nodal, SystemPointKind::Station}) {
        for (const int p : drawn) {
            const SystemPoint& point = c.structure.points[p];
            if (point.kind != kind) {
                continue;
            }
            SketchPoint drawnPoint;
            drawnPoint.name = point.name;
            drawnPoint.at = project(ground[p].x, ground[p].y);
            drawnPoint.control = kind == SystemPointKind::Known;
            drawnPoint.nodal = kind == SystemPointKind::Nodal;
            onPage[p] = sketch.points.size();
            sketch.points.push_back(std::move(drawnPoint));
        }
    }
    const auto pageOf = [&](int p) { return sketch.points[onPage.at(p)].at; };

    const double ray = RayShare * width;
    for (int s = 0; s < static_cast<int>(c.structure.sheets.size()); ++s) {
        const SheetStructure& sheet = c.structure.sheets[s];
        const std::vector<int>& points = sheet.points;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            SketchLeg leg;
            leg.line = {pageOf(points[i]), pageOf(points[i + 1])};
            leg.chain = s;
            sketch.legs.push_back(leg);
        }
        const SystemSheet& read = c.system.sheets[s];
        const struct {
            int at;
            const std::optional<AngleTarget>& target;
            double direction;  // towards the target, radians from north
        } ends[2] = {{points.front(), sheet.startTarget,
                      azimuth(ground[points[0]], ground[points[1]]) -
                          decimalDegrees(read.startAngle) * Pi / 180},
                     {points.back(), sheet.endTarget,
                      azimuth(ground[points.back()], ground[points[points.size() - 2]]) +
                          decimalDegrees(read.endAngle) * Pi / 180}};
        for (const auto& end : ends) {
            if (!end.target) {
                continue;
            }
            const PagePoint from = pageOf(end.at);
            if (end.target->kind == AngleTarget::Point) {
                sketch.orientationLines.push_back({from, pageOf(end.target->index)});
            } else {
                // North is up and east to the right on the page.
                sketch.orientationLines.push_back({from,
                                                   {from.x + ray * std::sin(end.direction),
                                                    from.y - ray * std::cos(end.direction)}});
            }
        }
    }

    const SystemAdjustment& a = c.rigorous;
    const double factor = ellipseFactor(a.points, sketch.scale, EllipseVisibleShare * width);
    sketch.ellipseFactor = factor;
    std::map<std::string, std::size_t> byName;
    for (std::size_t i = 0; i < sketch.points.size(); ++i) {
        byName[sketch.points[i].name] = i;
    }
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        const AdjustedStation& point = a.points[i];
        const auto it = byName.find(point.name);
        if (it == byName.end()) {
            continue;
        }
        sketch.ellipses.push_back({sketch.points[it->second].at, point.a * factor * sketch.scale,
                                   point.b * factor * sketch.scale, point.alpha});
        sketch.points[it->second].weakest = a.weakest == i;
    }
    if (a.blunder.suspected) {
        for (const ObservationRef& observation : a.blunder.group) {
            if (observation.kind == ObservationRef::Angle) {
                if (const auto it = byName.find(a.angles[observation.index].station);
                    it != byName.end()) {
                    sketch.points[it->second].suspect = true;
                }
            } else if (a.legs.size() == sketch.legs.size()) {
                // Both list the legs sheet after sheet in traverse order.
                sketch.legs[observation.index].suspect = true;
            }
        }
    }
    if (!sketch.ellipses.empty()) {
        sketch.legend.push_back(ellipseFactorText(factor));
    }
    if (a.weakest) {
        sketch.legend.push_back("Слабый пункт " + a.points[*a.weakest].name + " (в квадрате)");
    }
    if (a.blunder.suspected) {
        sketch.legend.push_back("Вероятная грубая ошибка: измерения, выделенные оранжевым");
    }
    return sketch;
}

}  // namespace pelgor
