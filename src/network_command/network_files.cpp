#include "network_command/network_files.hpp"

#include <algorithm>
#include <set>

#include "core/json_text.hpp"
#include "core/number_format.hpp"
#include "core/point_line.hpp"
#include "core/text.hpp"
#include "formats/adjustment_json.hpp"
#include "formats/csv_format.hpp"
#include "formats/height_adjustment_text.hpp"

namespace pelgor {

namespace {

// The heights list the new points first, in the plane's order.
const HeightTablePoint* heightPoint(const NetworkComputation& c, std::size_t i) {
    if (!c.heights || i >= c.heights->rigorous.points.size() ||
        c.heights->rigorous.points[i].name != c.rigorous.points[i].name) {
        return nullptr;
    }
    return &c.heights->rigorous.points[i];
}

// The i-th new point's height, or the 0.000 of no height.
double heightOf(const NetworkComputation& c, std::size_t i, bool classic) {
    const HeightTablePoint* point = heightPoint(c, i);
    if (!point) {
        return 0;
    }
    return classic ? c.heights->classic[i] : point->adjusted.height;
}

}  // namespace

std::string networkPointsText(const NetworkComputation& c, bool classic) {
    const auto* method = std::get_if<ClassicNodalMethod>(&c.classic);
    const bool classicMethod = classic && method;
    std::string text = rightAligned(std::to_string(c.rigorous.points.size()), 10) + "\r\n";
    for (std::size_t i = 0; i < c.rigorous.points.size(); ++i) {
        const double h = heightOf(c, i, classicMethod);
        if (classicMethod) {
            const auto& p = method->points[i];
            text += pointLine(p.name, p.x, p.y, h) + "\r\n";
        } else {
            const auto& p = c.rigorous.points[i];
            text += pointLine(p.name, p.x, p.y, h) + "\r\n";
        }
    }
    return text;
}

std::string networkCsv(const NetworkComputation& c) {
    std::string text = "Пункт;X;Y;H;Тип;mX;mY;a;b;Направление a";
    text += c.heights ? ";mH\r\n" : "\r\n";
    std::set<int> known;
    for (const auto& sheet : c.structure.sheets) {
        for (const int point : {sheet.points.front(), sheet.points.back()}) {
            if (c.structure.points[point].kind == SystemPointKind::Known) {
                known.insert(point);
            }
        }
    }
    for (const auto& point : c.system.catalogue) {
        const auto it = std::find_if(known.begin(), known.end(), [&](int index) {
            return c.structure.points[index].name == point.name;
        });
        if (it != known.end()) {
            text += csvField(point.name) + ";" + formatFixed(point.x, 3) + ";" +
                    formatFixed(point.y, 3) + ";" + formatFixed(point.h, 3) + ";исходный;;;;;" +
                    (c.heights ? ";\r\n" : "\r\n");
        }
    }
    const std::size_t nodal = c.rigorous.nodal.size();
    for (std::size_t i = 0; i < c.rigorous.points.size(); ++i) {
        const auto& p = c.rigorous.points[i];
        text += csvField(p.name) + ";" + formatFixed(p.x, 3) + ";" + formatFixed(p.y, 3) + ";" +
                formatFixed(heightOf(c, i, false), 3) + ";" +
                (i < nodal ? "узловой" : "пункт хода");
        for (const double value : {p.mx, p.my, p.a, p.b}) {
            text += ";" + formatFixed(value, 4);
        }
        text += ";" + formatFixed(p.alpha, 2);
        if (c.heights) {
            const HeightTablePoint* point = heightPoint(c, i);
            text += ";" + (point ? formatFixed(point->adjusted.sigma, 4) : std::string());
        }
        text += "\r\n";
    }
    return text;
}

std::string networkJson(const NetworkComputation& c) {
    const SystemAdjustment& a = c.rigorous;
    JsonText json(512 + 240 * a.points.size() + 160 * (a.angles.size() + a.legs.size()));
    json.raw("{\n ");
    m0Keys(json, a.m0, a.m0Test, a.degreesOfFreedom);
    json.raw(",\n ");
    json.key("sigma_angle");
    json.number(a.weights.angle);
    json.raw(",\n ");
    json.key("sigma_distance");
    json.raw("[");
    json.number(a.weights.distanceA);
    json.raw(", ");
    json.number(a.weights.distancePpm);
    json.raw("],\n ");
    json.key("nodes");
    json.raw("[");
    for (std::size_t i = 0; i < a.nodal.size(); ++i) {
        json.raw(i == 0 ? "" : ", ");
        json.string(a.nodal[i]);
    }
    json.raw("],\n");
    objectList(json, "points", a.points, [&](const AdjustedStation& s) {
        json.object({"name", "x", "y", "mx", "my", "a", "b", "alpha"}, [&](std::size_t i) {
            if (i == 0) {
                json.string(s.name);
                return;
            }
            const double values[] = {s.x, s.y, s.mx, s.my, s.a, s.b, s.alpha};
            json.number(values[i - 1]);
        });
    });
    if (const auto* classic = std::get_if<ClassicNodalMethod>(&c.classic)) {
        json.raw(",\n");
        objectList(json, "classic", classic->points, [&](const ClassicNamedPoint& p) {
            json.object({"name", "x", "y"}, [&](std::size_t i) {
                if (i == 0) {
                    json.string(p.name);
                    return;
                }
                json.number(i == 1 ? p.x : p.y);
            });
        });
    }
    json.raw(",\n");
    objectList(json, "angles", a.angles, [&](const SystemAngle& angle) {
        json.object({"sheet", "station", "v", "r", "w"}, [&](std::size_t i) {
            if (i < 2) {
                json.string(i == 0 ? c.system.sheets[angle.sheet].file : angle.station);
                return;
            }
            const double values[] = {angle.v, angle.r, angle.w};
            json.number(values[i - 2]);
        });
    });
    json.raw(",\n");
    objectList(json, "legs", a.legs, [&](const SystemLeg& leg) {
        json.object({"sheet", "from", "to", "v", "r", "w"}, [&](std::size_t i) {
            if (i < 3) {
                json.string(i == 0 ? c.system.sheets[leg.sheet].file : i == 1 ? leg.from : leg.to);
                return;
            }
            const double values[] = {leg.v, leg.r, leg.w};
            json.number(values[i - 3]);
        });
    });
    if (c.heights) {
        json.raw(",\n");
        heightAdjustmentJson(json, c.heights->rigorous);
    }
    json.raw("\n}\n");
    return json.take();
}

}  // namespace pelgor
