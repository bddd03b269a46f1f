#pragma once

#include <string>
#include <vector>

#include "network_command/network_computation.hpp"

namespace pelgor {

// A cell as shown, and the number it sorts by (text cells sort by text).
struct NetworkCell {
    std::string text;
    double value = 0;
    bool number = false;
};

struct NetworkTableRow {
    std::vector<NetworkCell> cells;
    std::vector<int> sheets;  // the sheets the row belongs to (a nodal point's: all of them)
    bool marked = false;      // the weakest point; an observation of the blunder group
};

struct NetworkTable {
    std::vector<std::string> headers;
    std::vector<NetworkTableRow> rows;
};

// A computed system as the window's tables show it, with the figures of
// the listing at its decimals.
struct NetworkTables {
    // Every new point: name, kind, X, Y, mX, mY, M, a, b, direction of a,
    // and classic minus rigorous dX, dY where the classic method applies.
    NetworkTable points;
    // Every sheet: its ends, length and angles, its angular misclosure with
    // the tolerance, fx, fy, f(abs) with its tolerance, and the relative
    // misclosure with its tolerance: the classic method's where it applies,
    // else the sheet's between its ends as the rigorous adjustment fixes
    // them (blank where the sheet is not oriented so).
    NetworkTable sheets;
    // Every angle and leg with v, r and w, the blunder group first.
    NetworkTable observations;
    // m0 with its test and bounds, the weights, the weakest point and the
    // blunder finding; why the classic method does not apply.
    std::vector<std::string> summary;
};

NetworkTables networkTables(const NetworkComputation& computation);

}  // namespace pelgor
