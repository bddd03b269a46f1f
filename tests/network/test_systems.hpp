#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "network/traverse_system.hpp"

namespace pelgor::testing {

// A system laid out from true coordinates: each sheet's observations are
// the true ones plus a small fixed pattern of errors, so the adjustment has
// residuals to find.
struct TrueLayout {
    std::map<std::string, std::pair<double, double>> points;  // every point with coordinates
    std::vector<std::string> catalogue;                       // those held fixed
    std::map<std::string, double>
        targetDirections;  // "P>T": radians, for targets without coordinates
};

struct SheetPath {
    std::optional<std::string> startOrientation;
    std::vector<std::string> points;  // start, stations, end
    std::optional<std::string> endOrientation;
};

TraverseSystem layOut(const TrueLayout& layout, const std::vector<SheetPath>& paths,
                      double angleNoiseSeconds, double legNoiseMetres);

// The plain least-squares solution: every new point's coordinates and every
// target direction an unknown of one dense system, the Jacobian by central
// differences, relinearised until it settles.
struct DenseSolution {
    std::map<std::string, std::pair<double, double>> coordinates;
    std::map<std::string, std::array<double, 3>> covariances;  // xx, yy, xy
    std::vector<double> angleR;  // sheet after sheet, as the adjustment lists them
    std::vector<double> legR;
    double m0 = 0;
    int degreesOfFreedom = 0;
};

using PointsXY = std::map<std::string, std::pair<double, double>>;

// `startingPoints`: where the iteration starts for the points its own walk
// (forward from oriented starts only) does not reach.
DenseSolution denseSolution(const TraverseSystem& system, double sigmaAngleSeconds,
                            double sigmaDistanceMetres, const PointsXY& startingPoints = {});

// A system of three sheets meeting at one nodal point N1 where all three
// orient to a target without coordinates, one oriented start at K1, one at
// K2, and one coordinate-only end at K3.
TraverseSystem threeSheetsAtOneNode();

}  // namespace pelgor::testing
