#include "compute/adjustment_json.hpp"

#include <nlohmann/json.hpp>

namespace pelgor {

namespace {

using Json = nlohmann::ordered_json;

std::string verdictWord(M0Verdict verdict) {
    switch (verdict) {
        case M0Verdict::Above:
            return "above";
        case M0Verdict::Below:
            return "below";
        case M0Verdict::Pass:
            break;
    }
    return "pass";
}

Json stationJson(const AdjustedStation& station) {
    return Json{{"name", station.name}, {"x", station.x},         {"y", station.y},
                {"mx", station.mx},     {"my", station.my},       {"a", station.a},
                {"b", station.b},       {"alpha", station.alpha}, {"dx", station.dx},
                {"dy", station.dy}};
}

}  // namespace

std::string adjustmentJson(const LeastSquaresAdjustment& adjustment) {
    Json stations = Json::array();
    for (const auto& station : adjustment.stations) {
        stations.push_back(stationJson(station));
    }
    Json angles = Json::array();
    for (const auto& angle : adjustment.angles) {
        angles.push_back(
            Json{{"station", angle.station}, {"v", angle.v}, {"r", angle.r}, {"w", angle.w}});
    }
    Json legs = Json::array();
    for (const auto& leg : adjustment.legs) {
        legs.push_back(
            Json{{"from", leg.from}, {"to", leg.to}, {"v", leg.v}, {"r", leg.r}, {"w", leg.w}});
    }
    const Json document{
        {"m0", adjustment.m0},
        {"m0_test", verdictWord(adjustment.verdict)},
        {"dof", AdjustmentDegreesOfFreedom},
        {"sigma_angle", adjustment.weights.angle},
        {"sigma_distance",
         Json::array({adjustment.weights.distanceA, adjustment.weights.distancePpm})},
        {"stations", std::move(stations)},
        {"angles", std::move(angles)},
        {"legs", std::move(legs)},
    };
    // A name cut inside a character must not stop the file being written.
    return document.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace pelgor
