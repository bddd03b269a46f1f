/*
 * Treats one traverse as a small height network with a single chain, adjusts it through
 * adjustHeights and lays the answer out as a table in traverse order. The chain takes its lengths
 * and differences from the legs of the classic computation, so the order of those legs decides
 * which adjusted station belongs to which name. Network point 0 is the start; a second point, the
 * end, exists unless the traverse returns to its start.
 */
#include "traverse_tools/traverse_height_adjustment.hpp"

#include "heights/rigorous_heights.hpp"
#include "traverse_tools/traverse_heights.hpp"

namespace pelgor {

OrStop<HeightAdjustmentTable> rigorousHeightsOfTraverse(const Traverse& traverse,
                                                        const ClassicHeights& classic,
                                                        double sigmaPer100m) {
    const std::vector<std::string> names = traverse.pointNames();
    HeightNetwork network;
    network.sigmaPer100m = sigmaPer100m;
    network.names = {names.front()};
    network.known = {knownHeight(traverse.start)};
    // A closed traverse ends on its start point: one point of the network.
    const bool closed = names.back() == names.front();
    if (!closed) {
        network.names.push_back(names.back());
        network.known.push_back(traverse.kind.endKnown() ? knownHeight(traverse.end)
                                                         : std::nullopt);
    }
    // With two names the chain runs from point 0 to point 1; for a closed traverse size() - 1 is
    // 0, so it leaves point 0 and returns to it.
    HeightChain chain{0, network.names.size() - 1, {}, {}};
    for (const LegHeight& leg : classic.legs) {
        chain.lengths.push_back(leg.length);
        chain.differences.push_back(classic.metres(leg.mean));
    }
    network.chains.push_back(std::move(chain));
    auto adjusted = adjustHeights(network);
    if (auto* stop = std::get_if<Stop>(&adjusted)) {
        return std::move(*stop);
    }
    const RigorousHeights& heights = std::get<RigorousHeights>(adjusted);
    HeightAdjustmentTable table = heightTableOf(network, heights, {names});
    // `point` counts along the traverse, not in the network: it indexes both names and
    // classic.heights. The last value of a row is adjusted minus classic, so it is positive where
    // the adjustment raised the point.
    const auto add = [&](std::size_t point, const AdjustedHeight& height) {
        table.points.push_back(
            {names[point], height, height.height - classic.metres(classic.heights[point])});
    };
    if (!network.known.front()) {
        add(0, heights.points.front());
    }
    // The chain's stations exclude its ends, so station 0 is traverse point 1.
    for (std::size_t s = 0; s < heights.chains.front().stations.size(); ++s) {
        add(s + 1, heights.chains.front().stations[s]);
    }
    // On a closed traverse the last name is the start again, and a row here would list it twice.
    if (!closed && !network.known.back()) {
        add(names.size() - 1, heights.points.back());
    }
    return table;
}

}  // namespace pelgor
