#include "network_command/network_files.hpp"

#include <algorithm>
#include <set>

#include "core/json_text.hpp"
#include "core/number_format.hpp"
#include "core/point_line.hpp"
#include "core/text.hpp"
#include "formats/csv_format.hpp"

namespace pelgor {

namespace {

std::string_view m0TestWord(M0Test test) {
    switch (test) {
        case M0Test::Above:
            return "above";
        case M0Test::Below:
            return "below";
        case M0Test::Pass:
            return "pass";
        case M0Test::None:
            break;
    }
    return "none";
}

}  // namespace

std::string networkPointsText(const NetworkComputation& c, bool classic) {
    const auto* method = std::get_if<ClassicNodalMethod>(&c.classic);
    std::string text = rightAligned(std::to_string(c.rigorous.points.size()), 10) + "\r\n";
    for (std::size_t i = 0; i < c.rigorous.points.size(); ++i) {
        if (classic && method) {
            const auto& p = method->points[i];
            text += pointLine(p.name, p.x, p.y, 0) + "\r\n";
        } else {
            const auto& p = c.rigorous.points[i];
            text += pointLine(p.name, p.x, p.y, 0) + "\r\n";
        }
    }
    return text;
}

std::string networkCsv(const NetworkComputation& c) {
    std::string text = "Пункт;X;Y;H;Тип;mX;mY;a;b;Направление a\r\n";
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
                    formatFixed(point.y, 3) + ";" + formatFixed(point.h, 3) + ";исходный;;;;;\r\n";
        }
    }
    const std::size_t nodal = c.rigorous.nodal.size();
    for (std::size_t i = 0; i < c.rigorous.points.size(); ++i) {
        const auto& p = c.rigorous.points[i];
        text += csvField(p.name) + ";" + formatFixed(p.x, 3) + ";" + formatFixed(p.y, 3) +
                ";0.000;" + (i < nodal ? "узловой" : "пункт хода");
        for (const double value : {p.mx, p.my, p.a, p.b}) {
            text += ";" + formatFixed(value, 4);
        }
        text += ";" + formatFixed(p.alpha, 2) + "\r\n";
    }
    return text;
}

std::string networkJson(const NetworkComputation& c) {
    const SystemAdjustment& a = c.rigorous;
    JsonText json(512 + 240 * a.points.size() + 160 * (a.angles.size() + a.legs.size()));
    json.raw("{\n ");
    json.key("m0");
    if (a.m0) {
        json.number(*a.m0);
    } else {
        json.raw("null");
    }
    json.raw(",\n ");
    json.key("m0_test");
    json.string(m0TestWord(a.m0Test));
    json.raw(",\n ");
    json.key("dof");
    json.number(a.degreesOfFreedom);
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
    json.raw("\n}\n");
    return json.take();
}

}  // namespace pelgor
