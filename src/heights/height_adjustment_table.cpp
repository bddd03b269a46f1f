#include "heights/height_adjustment_table.hpp"

namespace pelgor {

HeightAdjustmentTable heightTableOf(const HeightNetwork& network, const RigorousHeights& heights,
                                    const std::vector<std::vector<std::string>>& chainPoints) {
    HeightAdjustmentTable table;
    table.sigmaPer100m = network.sigmaPer100m;
    table.degreesOfFreedom = heights.degreesOfFreedom;
    table.m0 = heights.m0;
    table.m0Test = heights.m0Test;
    for (std::size_t c = 0; c < network.chains.size(); ++c) {
        const HeightChain& chain = network.chains[c];
        for (std::size_t leg = 0; leg < chain.differences.size(); ++leg) {
            table.legs.push_back({chainPoints[c][leg], chainPoints[c][leg + 1],
                                  chain.differences[leg], heights.chains[c].residuals[leg]});
        }
    }
    return table;
}

}  // namespace pelgor
