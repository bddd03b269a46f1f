#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "network/traverse_system.hpp"

namespace pelgor {

enum class SystemPointKind {
    Known,    // a catalogue point, held fixed
    Nodal,    // a new point where two or more sheets start or end
    Station,  // a new point of one sheet
};

struct SystemPoint {
    std::string name;
    SystemPointKind kind = SystemPointKind::Known;
    double x = 0;  // catalogue points only
    double y = 0;
    // Nodal points, and stations that another sheet sees as its orientation
    // point: their coordinates are unknowns of the junctions' system.
    bool junction = false;
    int unknown = -1;  // a junction's x; its y follows
    int sheet = -1;    // stations: the sheet and the place in it
    int station = -1;
};

// What an angle's side points at: a point of the system, or a direction-only
// target whose direction from the angle's point is an unknown of its own.
struct AngleTarget {
    enum Kind { Point, Direction } kind = Point;
    int index = 0;  // into points or directionSets
};

// The angles measured at one point to a target with no coordinates: one
// orientation unknown shared by all of them.
struct DirectionSet {
    int point = 0;
    std::string target;
    int unknown = -1;
    int angles = 0;
};

struct SheetStructure {
    std::vector<int> points;  // start point, stations, end point
    std::optional<AngleTarget> startTarget;
    std::optional<AngleTarget> endTarget;
};

// The system read by its rules: every point with its role, the sheets as
// point indices, and the unknowns of the junctions' system.
struct SystemStructure {
    std::vector<SystemPoint> points;
    std::vector<int> nodal;  // in order of first appearance
    std::vector<DirectionSet> directionSets;
    std::vector<SheetStructure> sheets;
    int junctionUnknowns = 0;  // two per junction point, one per direction set
};

// Applies the rules of a system: nodal points are the new names that start
// or end two or more sheets; a station stands in one sheet only and is
// neither a catalogue point nor a nodal point; orientation points are any
// point of the system or direction-only targets seen from one point by at
// least two angles; every connected part reaches the catalogue and has its
// rotation fixed. The first rule broken is refused, naming the sheet and
// line or the part.
std::variant<SystemStructure, SystemRefusal> analyseSystem(const TraverseSystem& system);

}  // namespace pelgor
