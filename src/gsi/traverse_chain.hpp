#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gsi/field_book.hpp"
#include "gsi/gsi_refusal.hpp"
#include "gsi/reduction.hpp"

namespace pelgor::gsi {

// The orientation points the user names when the file does not tell.
struct ChainOptions {
    std::optional<std::string> startOrientation;
    std::optional<std::string> endOrientation;
};

// A traverse point: a setup with its back and forward targets. The first
// setup has no back target when the start is given by coordinates only, the
// last no forward target when the end is.
struct ChainPoint {
    SetupReduction reduction;
    std::optional<std::string> back;
    std::optional<std::string> forward;
    std::optional<SetAngle> angle;  // forward minus back, when both are there
};

// A leg between two neighbouring setups, measured from either end or both.
struct ChainLeg {
    std::string from;
    std::string to;
    std::optional<double> fromStart;  // the mean horizontal distance measured at `from`
    std::optional<double> fromEnd;    // the same measured at `to`
    double length = 0;                // the mean of the two ends

    // fromStart − fromEnd, with both ends measured.
    std::optional<double> difference() const;
};

// The traverse the setups of a GSI file make, in file order.
struct GsiTraverse {
    std::optional<std::string> startOrientation;
    std::optional<std::string> endOrientation;
    std::vector<ChainPoint> points;
    std::vector<ChainLeg> legs;  // leg i from point i to point i + 1
};

// The orientation point of one end is not unique: the user names it.
class OrientationChoice : public GsiRefusal {
  public:
    enum class End { Start, End };
    OrientationChoice(const std::string& message, End end, std::vector<std::string> candidates)
        : GsiRefusal(message), end_(end), candidates_(std::move(candidates)) {}
    End end() const { return end_; }
    const std::vector<std::string>& candidates() const { return candidates_; }

  private:
    End end_;
    std::vector<std::string> candidates_;
};

// Chains the setups: at each setup the back target is the previous setup and
// the forward target the next one; at the first setup the back target is the
// one target that is no setup (or the one the options name), at the last
// setup the forward target likewise. No such target makes that end one by
// coordinates only. Refuses (GsiRefusal, naming the setup or the leg) setups
// that do not form such a chain, a leg without a distance and a name the
// sheet cannot hold; raises OrientationChoice when an orientation point is
// not unique.
GsiTraverse chainSetups(const std::vector<Setup>& setups, const ChainOptions& options);

}  // namespace pelgor::gsi
