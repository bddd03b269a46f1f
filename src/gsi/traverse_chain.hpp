#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "gsi/reduction.hpp"
#include "raw/raw_refusal.hpp"
#include "raw/raw_survey.hpp"

namespace pelgor::gsi {

// What the user tells the import when the file does not: the orientation
// points of the ends, and the traverse's setups in order when the file holds
// more than one traverse's worth of readings.
struct ChainOptions {
    std::optional<std::string> startOrientation;
    std::optional<std::string> endOrientation;
    std::vector<std::string> route;  // empty: the setups in file order
};

// A traverse point: the station with every setup over it, its back and
// forward targets and the angle between them. The first point has no back
// target when the start is given by coordinates only, the last no forward
// target when the end is.
struct ChainPoint {
    std::string station;
    // Every setup over the station in file order, each keeping only the
    // targets the traverse uses (its back and forward targets, and at an end
    // every orientation candidate).
    std::vector<SetupReduction> occupations;
    std::optional<std::string> back;
    std::optional<std::string> forward;
    // Forward minus back: the sets of every setup that read both, together.
    std::optional<SetAngle> angle;
    std::size_t sideShots = 0;        // targets that are no setup and no orientation point
    std::size_t otherSetupsRead = 0;  // setups off the given route, read here
};

// What a leg's height difference is computed from, as one setup at one end
// measured it towards the other end.
struct LegEndHeights {
    std::size_t setupLine = 0;     // the setup's line in the file
    std::optional<double> zenith;  // degrees, faces averaged
    std::optional<double> slopeDistance;
    std::optional<double> instrumentHeight;
    std::optional<double> targetHeight;
};

// A leg between two neighbouring stations, measured from either end or both.
struct ChainLeg {
    std::string from;
    std::string to;
    std::optional<double> fromStart;            // the mean horizontal distance measured at `from`
    std::optional<double> fromEnd;              // the same measured at `to`
    double length = 0;                          // the mean of the two ends
    std::vector<LegEndHeights> heightsAtStart;  // one per setup over `from` that measured it
    std::vector<LegEndHeights> heightsAtEnd;    // the same over `to`

    // fromStart − fromEnd, with both ends measured.
    std::optional<double> difference() const;
};

// The traverse the setups of a raw file make.
struct GsiTraverse {
    std::optional<std::string> startOrientation;
    std::optional<std::string> endOrientation;
    std::vector<ChainPoint> points;
    std::vector<ChainLeg> legs;  // leg i from point i to point i + 1
    std::size_t setupsOffRoute = 0;
    // Readings before the file's first setup, left out (raw::Survey's).
    std::size_t readingsBeforeFirstSetup = 0;
    std::size_t firstLineBeforeSetup = 0;
};

// The orientation point of one end is not unique: the user names it.
class OrientationChoice : public raw::RawRefusal {
  public:
    enum class End { Start, End };
    OrientationChoice(const std::string& message, End end, std::vector<std::string> candidates)
        : raw::RawRefusal(message), end_(end), candidates_(std::move(candidates)) {}
    End end() const { return end_; }
    const std::vector<std::string>& candidates() const { return candidates_; }

  private:
    End end_;
    std::vector<std::string> candidates_;
};

// The setups do not make one traverse in file order (a network, a station
// occupied again in a way that gives no further sets): the user names the
// traverse's setups in order. `setups` are the file's stations in the order
// of their first setup.
class RouteChoice : public raw::RawRefusal {
  public:
    RouteChoice(const std::string& message, std::vector<std::string> setups)
        : raw::RawRefusal(message), setups_(std::move(setups)) {}
    const std::vector<std::string>& setups() const { return setups_; }

  private:
    std::vector<std::string> setups_;
};

// Chains the setups into a traverse (each setup's readings are let go as
// soon as they are reduced). Its stations are the route's, or else
// the setups' stations in the order of their first setup; at each station
// the back target is the previous station and the forward target the next
// one. A station set up over more than once gives further sets of its angle
// from every setup that read both targets. At the first station the back
// target is the one target with a circle reading that is neither a setup nor
// on the route (or the one the options name), at the last station the
// forward target likewise; no such target makes that end one by coordinates
// only. Other targets that are no setup are side shots. Without a route,
// setups that read setups other than their neighbours raise RouteChoice.
// Refuses (raw::RawRefusal, naming the setup or the leg) setups that do not form
// the chain, a leg without a distance and a name the sheet cannot hold;
// raises OrientationChoice when an orientation point is not unique.
GsiTraverse chainSetups(raw::Survey survey, const ChainOptions& options);

}  // namespace pelgor::gsi
