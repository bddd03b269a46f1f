#include "network_command/network_drawing.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "formats/dxf_format.hpp"
#include "traverse_tools/sketch_adjustment.hpp"

namespace pelgor {

std::string networkDxf(const NetworkComputation& c) {
    // Every point of the system where the drawing needs it, by index.
    std::map<int, ControlPoint> at;
    const std::size_t nodal = c.rigorous.nodal.size();
    std::map<std::string, const AdjustedStation*> adjusted;
    for (const auto& point : c.rigorous.points) {
        adjusted[point.name] = &point;
    }
    for (int p = 0; p < static_cast<int>(c.structure.points.size()); ++p) {
        const SystemPoint& point = c.structure.points[p];
        if (point.kind == SystemPointKind::Known) {
            at[p] = {point.name, point.x, point.y, 0};
        } else if (const auto it = adjusted.find(point.name); it != adjusted.end()) {
            at[p] = {point.name, it->second->x, it->second->y, 0};
        }
    }
    DxfDrawing drawing;
    drawing.withNodes = true;
    std::set<int> used;
    for (const auto& sheet : c.structure.sheets) {
        std::vector<ControlPoint> traverse;
        for (const int p : sheet.points) {
            traverse.push_back(at[p]);
            used.insert(p);
        }
        drawing.traverses.push_back(std::move(traverse));
        const std::pair<int, const std::optional<AngleTarget>*> ends[2] = {
            {sheet.points.front(), &sheet.startTarget}, {sheet.points.back(), &sheet.endTarget}};
        for (const auto& [point, target] : ends) {
            if (*target && (*target)->kind == AngleTarget::Point) {
                drawing.orientationLines.emplace_back(at[point], at[(*target)->index]);
                used.insert((*target)->index);
            }
        }
    }
    for (const int p : used) {
        if (c.structure.points[p].kind == SystemPointKind::Known) {
            drawing.points.emplace_back(at[p], DxfControlLayer);
        }
    }
    for (std::size_t i = 0; i < c.rigorous.points.size(); ++i) {
        const auto& point = c.rigorous.points[i];
        drawing.points.emplace_back(ControlPoint{point.name, point.x, point.y, 0},
                                    i < nodal ? DxfNodeLayer : DxfStationLayer);
    }
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (const auto& [point, layer] : drawing.points) {
        minX = first ? point.x : std::min(minX, point.x);
        maxX = first ? point.x : std::max(maxX, point.x);
        minY = first ? point.y : std::min(minY, point.y);
        maxY = first ? point.y : std::max(maxY, point.y);
        first = false;
    }
    const DxfEllipses ellipses{
        ellipseFactor(c.rigorous.points, 1,
                      EllipseVisibleShare * std::max(maxX - minX, maxY - minY)),
        c.rigorous.points};
    drawing.ellipses = &ellipses;
    if (!drawing.points.empty()) {
        drawing.ellipseNoteAt = drawing.points.front().first;
    }
    return dxfDrawingText(drawing, NetworkDxfFile);
}

}  // namespace pelgor
