#include "network_command/network_heights.hpp"

#include "files/height_sheet_file.hpp"
#include "heights/leg_observations.hpp"
#include "heights/rigorous_heights.hpp"
#include "traverse_tools/traverse_heights.hpp"

namespace pelgor {

namespace {

std::optional<double> catalogueHeight(const TraverseSystem& system, const std::string& name) {
    for (const ControlPoint& point : system.catalogue) {
        if (point.name == name) {
            return knownHeight(point);
        }
    }
    return std::nullopt;
}

std::vector<std::string> pointNames(const SystemSheet& sheet) {
    std::vector<std::string> names;
    for (const SheetName* name : sheet.traversePoints()) {
        names.push_back(name->name);
    }
    return names;
}

// Each sheet's legs as its height sheet measured them; nothing when no
// sheet has a height sheet, a notice when only some have.
using SheetLegs = std::vector<std::vector<LegObservations>>;
std::variant<SheetLegs, NetworkHeightsOutcome, SystemRefusal> readSheetLegs(
    const std::filesystem::path& folder, const TraverseSystem& system) {
    std::vector<std::optional<HeightSheet>> sheets;
    std::optional<std::string> missing;
    bool any = false;
    for (const SystemSheet& sheet : system.sheets) {
        auto read = readFolderHeightSheet(folder, sheet.file);
        if (auto* stop = std::get_if<Stop>(&read)) {
            return SystemRefusal{std::move(stop->message)};
        }
        sheets.push_back(std::move(std::get<std::optional<HeightSheet>>(read)));
        any = any || sheets.back();
        if (!sheets.back() && !missing) {
            missing = sheet.file;
        }
    }
    if (missing) {
        if (!any) {
            return NetworkHeightsOutcome{};
        }
        return NetworkHeightsOutcome{
            std::nullopt, "Высоты не вычисляются: у листа " + *missing + " нет ведомости высот " +
                              heightSheetName(*missing) +
                              " (высоты системы вычисляются, когда она есть у каждого листа)"};
    }
    SheetLegs legs;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const SystemSheet& sheet = system.sheets[s];
        auto observed = legObservationsOf(*sheets[s], pointNames(sheet),
                                          heightSheetName(sheet.file), sheet.file);
        if (auto* stop = std::get_if<Stop>(&observed)) {
            return SystemRefusal{std::move(stop->message)};
        }
        legs.push_back(std::move(std::get<std::vector<LegObservations>>(observed)));
    }
    return legs;
}

// The system's height network: a point for every end of a sheet, a chain
// for every sheet; `at` gives each end's place in it.
struct SystemHeightNetwork {
    HeightNetwork network;
    std::vector<int> at;  // by the structure's point index, −1 for a station
};

OrStop<SystemHeightNetwork> heightNetworkOf(const TraverseSystem& system,
                                            const SystemStructure& structure, const SheetLegs& legs,
                                            double sigmaPer100m) {
    SystemHeightNetwork result;
    result.network.sigmaPer100m = sigmaPer100m;
    result.at.assign(structure.points.size(), -1);
    for (std::size_t s = 0; s < structure.sheets.size(); ++s) {
        const std::vector<int>& points = structure.sheets[s].points;
        for (const int end : {points.front(), points.back()}) {
            if (result.at[end] >= 0) {
                continue;
            }
            const SystemPoint& point = structure.points[end];
            result.at[end] = static_cast<int>(result.network.names.size());
            result.network.names.push_back(point.name);
            result.network.known.push_back(point.kind == SystemPointKind::Known
                                               ? catalogueHeight(system, point.name)
                                               : std::nullopt);
        }
        HeightTraverseInput input;
        input.lengths = system.sheets[s].distances;
        input.legs = legs[s];
        auto measured = legHeightsOf(input);
        if (auto* stop = std::get_if<Stop>(&measured)) {
            return std::move(*stop);
        }
        HeightChain chain{static_cast<std::size_t>(result.at[points.front()]),
                          static_cast<std::size_t>(result.at[points.back()]),
                          input.lengths,
                          {}};
        for (const LegHeight& leg : std::get<std::vector<LegHeight>>(measured)) {
            chain.differences.push_back(unitsToMetres(leg.mean, input.decimals));
        }
        result.network.chains.push_back(std::move(chain));
    }
    return result;
}

}  // namespace

std::variant<NetworkHeightsOutcome, SystemRefusal> computeNetworkHeights(
    const std::filesystem::path& folder, const TraverseSystem& system,
    const SystemStructure& structure, const AdjustmentWeights& weights,
    const Tolerances& tolerances) {
    auto read = readSheetLegs(folder, system);
    if (auto* refusal = std::get_if<SystemRefusal>(&read)) {
        return std::move(*refusal);
    }
    if (auto* outcome = std::get_if<NetworkHeightsOutcome>(&read)) {
        return std::move(*outcome);
    }
    const SheetLegs& legs = std::get<SheetLegs>(read);
    auto built = heightNetworkOf(system, structure, legs, weights.heightPer100m);
    if (auto* stop = std::get_if<Stop>(&built)) {
        return NetworkHeightsOutcome{std::nullopt, std::move(stop->message)};
    }
    const SystemHeightNetwork& net = std::get<SystemHeightNetwork>(built);
    auto adjusted = adjustHeights(net.network);
    if (auto* stop = std::get_if<Stop>(&adjusted)) {
        return NetworkHeightsOutcome{std::nullopt, std::move(stop->message)};
    }
    const RigorousHeights& rigorous = std::get<RigorousHeights>(adjusted);

    NetworkHeights heights;
    std::vector<std::vector<std::string>> chainPoints;
    std::vector<double> classicEnds(net.network.names.size());
    for (std::size_t s = 0; s < system.sheets.size(); ++s) {
        const HeightChain& chain = net.network.chains[s];
        HeightTraverseInput input;
        input.lengths = chain.lengths;
        input.legs = legs[s];
        input.startHeight = rigorous.points[chain.start].height;
        input.endHeight = rigorous.points[chain.end].height;
        input.toleranceCoefficient = tolerances.heightFactor;
        auto classic = classicHeights(input);
        if (auto* stop = std::get_if<Stop>(&classic)) {
            return NetworkHeightsOutcome{std::nullopt, std::move(stop->message)};
        }
        ClassicSheetHeights sheet{system.sheets[s].file, pointNames(system.sheets[s]),
                                  std::move(std::get<ClassicHeights>(classic))};
        classicEnds[chain.start] = sheet.heights.metres(sheet.heights.heights.front());
        classicEnds[chain.end] = sheet.heights.metres(sheet.heights.heights.back());
        chainPoints.push_back(sheet.points);
        heights.classicSheets.push_back(std::move(sheet));
    }
    heights.rigorous = heightTableOf(net.network, rigorous, chainPoints);
    const auto add = [&](const std::string& name, const AdjustedHeight& height, double classic) {
        heights.rigorous.points.push_back({name, height, height.height - classic});
        heights.classic.push_back(classic);
    };
    for (const int point : structure.nodal) {
        const int at = net.at[point];
        add(structure.points[point].name, rigorous.points[at], classicEnds[at]);
    }
    for (std::size_t s = 0; s < rigorous.chains.size(); ++s) {
        const ClassicSheetHeights& sheet = heights.classicSheets[s];
        for (std::size_t k = 0; k < rigorous.chains[s].stations.size(); ++k) {
            add(sheet.points[k + 1], rigorous.chains[s].stations[k],
                sheet.heights.metres(sheet.heights.heights[k + 1]));
        }
    }
    for (std::size_t p = 0; p < structure.points.size(); ++p) {
        const int at = net.at[p];
        if (at >= 0 && structure.points[p].kind == SystemPointKind::Known &&
            !net.network.known[at]) {
            add(structure.points[p].name, rigorous.points[at], classicEnds[at]);
        }
    }
    return NetworkHeightsOutcome{std::move(heights), std::nullopt};
}

}  // namespace pelgor
