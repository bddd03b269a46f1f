#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "gsi/traverse_chain.hpp"

namespace pelgor::gsi {

// How far the field book's checks let the readings disagree. The defaults
// suit a 2″–5″ total station in a traverse held to the default angular
// tolerance (20″ √n): an instrument in adjustment shows a collimation and an
// index error of a few seconds; sets of one angle that differ by more than
// the tolerance of a single angle (20″) cannot both be right; a leg measured
// from both ends agrees within a few millimetres, and 0.02 m (a fifth of the
// default absolute tolerance) still catches a wrong target or prism constant.
struct GsiLimits {
    double collimation = 20;       // seconds, |c| of one set
    double indexError = 20;        // seconds, |i| of one set
    double spread = 20;            // seconds, the largest set angle minus the smallest
    double legDifference = 0.020;  // metres, between a leg's two ends
};

// A reading beyond its limit.
struct LimitExcess {
    enum class Kind { Collimation, IndexError, Spread, LegDifference };
    Kind kind;
    std::string setup;    // the station (for a leg: its start)
    std::string target;   // the target (for a leg: its end)
    std::size_t set = 0;  // from 1; 0 for a leg and for a spread
    double value = 0;     // seconds or metres, as measured
    double limit = 0;

    // The warning that names it, its setup and its target.
    std::string message() const;
};

// Every reading of the traverse beyond its limit: collimation and index
// errors of every set at every setup, the spread of every angle's sets and
// the difference of every leg's two ends, in traverse order.
std::vector<LimitExcess> limitExcesses(const GsiTraverse& traverse, const GsiLimits& limits);

}  // namespace pelgor::gsi
