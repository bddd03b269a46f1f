#pragma once

#include <optional>
#include <string>
#include <vector>

#include "traverse/traverse.hpp"

namespace pelgor {

// A name as one line of a sheet holds it, trimmed, with the line's number
// (1-based, counted in the sheet as read) for the messages.
struct SheetName {
    std::string name;
    int line = 0;
};

struct SheetStationEntry {
    SheetName point;
    MeasuredAngle angle;
};

// One sheet of a system: a traverse from its start point to its end point.
// Either end may have an orientation point with the angle measured there,
// or none (the end is fixed by its coordinates only).
struct SystemSheet {
    std::string file;  // names the sheet in messages
    std::optional<SheetName> startOrientation;
    SheetName start;
    MeasuredAngle startAngle;  // from the start orientation to the first leg
    std::vector<SheetStationEntry> stations;
    std::vector<double> distances;  // leg i runs from traverse point i to i + 1
    SheetName end;
    MeasuredAngle endAngle;  // from the last leg back to the end orientation
    std::optional<SheetName> endOrientation;

    // The start point, every station and the end point, in traverse order.
    std::vector<const SheetName*> traversePoints() const;
    // The sum of its legs, metres.
    double length() const;
    // The angles measured in it: one at each station and one at each oriented end.
    int angleCount() const;
};

// A system of traverses: the catalogue's points, held fixed, and the sheets.
struct TraverseSystem {
    std::vector<ControlPoint> catalogue;
    std::vector<SystemSheet> sheets;
};

// Why a system cannot be read or adjusted, in words for the user.
struct SystemRefusal {
    std::string message;
};

}  // namespace pelgor
