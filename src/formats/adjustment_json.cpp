/*
 * Builds one JSON object by appending its keys in a fixed order to a JsonText. The separators
 * between top-level keys are written by hand, while the lists of stations, angles and legs get
 * callbacks that supply each value by its key's index. The m0 keys come from a helper of their
 * own, so that another adjustment's JSON can carry the same three.
 */
#include "formats/adjustment_json.hpp"

#include "core/json_text.hpp"
#include "formats/height_adjustment_text.hpp"

namespace pelgor {

std::string_view m0TestWord(M0Verdict verdict) {
    switch (verdict) {
        case M0Verdict::Above:
            return "above";
        case M0Verdict::Below:
            return "below";
        case M0Verdict::None:
            return "none";
        // Pass leaves the switch for the return below it, as would a value outside the
        // enumeration.
        case M0Verdict::Pass:
            break;
    }
    return "pass";
}

// Writes no braces, leading separator or trailing comma; the caller supplies what stands around
// the three keys.
void m0Keys(JsonText& json, std::optional<double> m0, M0Verdict verdict, int degreesOfFreedom) {
    json.key("m0");
    if (m0) {
        json.number(*m0);
    } else {
        json.raw("null");  // no redundancy, no m0
    }
    json.raw(",\n ");
    json.key("m0_test");
    json.string(m0TestWord(verdict));
    json.raw(",\n ");
    json.key("dof");
    json.number(degreesOfFreedom);
}

std::string adjustmentJson(const LeastSquaresAdjustment& adjustment,
                           const HeightAdjustmentTable* heights) {
    JsonText json(256 + 240 * adjustment.stations.size() + 200 * adjustment.legs.size());
    json.raw("{\n ");
    // adjustment.m0 is a plain double, so the verdict None is what turns it into null here.
    m0Keys(json,
           adjustment.verdict == M0Verdict::None ? std::nullopt : std::optional(adjustment.m0),
           adjustment.verdict, adjustment.degreesOfFreedom);
    json.raw(",\n ");
    json.key("sigma_angle");
    json.number(adjustment.weights.angle);
    json.raw(",\n ");
    json.key("sigma_distance");
    json.raw("[");
    json.number(adjustment.weights.distanceA);
    json.raw(", ");
    json.number(adjustment.weights.distancePpm);
    json.raw("],\n");
    objectList(json, "stations", adjustment.stations, [&](const AdjustedStation& s) {
        json.object(
            {"name", "x", "y", "mx", "my", "a", "b", "alpha", "dx", "dy"}, [&](std::size_t i) {
                if (i == 0) {
                    json.string(s.name);
                    return;
                }
                const double values[] = {s.x, s.y, s.mx, s.my, s.a, s.b, s.alpha, s.dx, s.dy};
                // Index 0 was the name, so i = 1 (x) takes values[0] and i = 9 (dy) takes
                // values[8]. The array must keep the order of the keys.
                json.number(values[i - 1]);
            });
    });
    json.raw(",\n");
    objectList(json, "angles", adjustment.angles, [&](const AdjustedAngle& a) {
        json.object({"station", "v", "r", "w"}, [&](std::size_t i) {
            if (i == 0) {
                json.string(a.station);
                return;
            }
            const double values[] = {a.v, a.r, a.w};
            json.number(values[i - 1]);
        });
    });
    json.raw(",\n");
    objectList(json, "legs", adjustment.legs, [&](const AdjustedLeg& l) {
        json.object({"from", "to", "v", "r", "w"}, [&](std::size_t i) {
            if (i < 2) {
                json.string(i == 0 ? l.from : l.to);
                return;
            }
            const double values[] = {l.v, l.r, l.w};
            // Two names come first, so i = 2 (v) takes values[0].
            json.number(values[i - 2]);
        });
    });
    if (heights) {
        // The comma belongs to the optional part, as JSON allows none after the last key.
        json.raw(",\n");
        heightAdjustmentJson(json, *heights);
    }
    json.raw("\n}\n");
    return json.take();
}

}  // namespace pelgor
