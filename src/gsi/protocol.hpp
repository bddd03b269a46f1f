#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gsi/limits.hpp"
#include "gsi/traverse_chain.hpp"

namespace pelgor::gsi {

// What the protocol's first line names: the file read and its format
// ("Leica GSI", "Sokkia SDR33", …).
struct ProtocolHeading {
    std::string_view fileName;
    std::string_view formatName;
};

using ProtocolSink = std::function<void(std::string_view)>;

// The import protocol "Pelgor_gsi.txt" (Russian, fixed columns): per setup
// and target the face readings, their means, collimation and index errors;
// per angle its sets and their spread; per leg the distances from both ends
// and their difference; every reading beyond its limit marked, and named
// again at the end. Every line ends with CR LF. The text goes to `put` in
// pieces as it is made: at 100,000 setups it is some 100 MB.
void writeProtocol(const ProtocolHeading& heading, const GsiTraverse& traverse,
                   const GsiLimits& limits, const std::vector<LimitExcess>& excesses,
                   const ProtocolSink& put);

// The same protocol as one text.
std::string protocolText(const ProtocolHeading& heading, const GsiTraverse& traverse,
                         const GsiLimits& limits, const std::vector<LimitExcess>& excesses);

}  // namespace pelgor::gsi
