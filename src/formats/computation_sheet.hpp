#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "traverse/compass_rule.hpp"
#include "traverse/least_squares.hpp"

namespace pelgor {

// The columns of the coordinate computation sheet, left to right.
enum class SheetColumn : std::size_t {
    Point,
    MeasuredAngle,
    CorrectedAngle,
    Direction,
    Distance,
    ComputedDx,
    ComputedDy,
    CorrectedDx,
    CorrectedDy,
    X,
    Y,
};
inline constexpr std::size_t SheetColumnCount = 11;

// A column's head: the group it belongs to (spanning neighbours with the
// same group) and its own title.
struct SheetColumnHead {
    std::string group;
    std::string title;
};
const std::array<SheetColumnHead, SheetColumnCount>& sheetColumnHeads();

using SheetCells = std::array<std::string, SheetColumnCount>;

// A line of the table. A point's row holds its angles and coordinates; the
// leg's row after it holds the direction, the length and the increments,
// as the paper form writes them between the two points' rows.
struct SheetRow {
    enum Kind { Point, Leg } kind = Point;
    SheetCells cells;
    SheetCells corrections;  // written small above a value: the angle's, the increments'
};

// A small table of text: its heads and its rows.
struct TextTable {
    std::vector<std::string> heads;
    std::vector<std::vector<std::string>> rows;
};

// What the accuracy page states of the least-squares adjustment.
struct AccuracyFigures {
    std::vector<std::string> weights;    // the a-priori standard deviations used
    std::vector<std::string> m0;         // m0, its test and what it says
    TextTable stations;                  // X, Y, mX, mY, M, a, b, direction of a
    std::optional<std::size_t> weakest;  // the row of the station with the largest M
    std::vector<std::string> findings;   // the weakest station and the blunder finding
    std::vector<std::string> aPriori;    // that the figures are a priori
};

// Every figure of the sheet as text, from the typed results of the last
// computation. The table adds up as printed (angles to 0.1″, lengths to the
// millimetre, the increments' corrections in millimetres) and holds the
// coordinates of the result file; the misclosures are those of its columns.
struct ComputationSheet {
    // The kind of traverse and what checks it, in words; nothing for the
    // kind oriented at both ends.
    std::string kind;
    TextTable controlPoints;                   // the catalogue's four points with X, Y, H
    std::vector<std::string> givenDirections;  // start and end, with the distances
    std::vector<SheetRow> rows;
    SheetCells sums;                    // under the table
    std::vector<std::string> summary;   // the misclosures against their tolerances
    std::vector<std::string> warnings;  // the listing's warnings, when any
    std::optional<AccuracyFigures> accuracy;
};

ComputationSheet computationSheet(const ComputedTraverse& computed,
                                  const LeastSquaresAdjustment* adjustment);

}  // namespace pelgor
