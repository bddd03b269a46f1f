#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pelgor {

// How a traverse is tied to the known points at one of its ends.
enum class StartKind {
    Oriented,     // an orientation point, then the start point with its angle
    Coordinates,  // the start point alone: its coordinates only
};
enum class EndKind {
    Oriented,     // the end point with its angle, then an orientation point
    Coordinates,  // the end point alone: its coordinates, or a new point (open end)
    Closed,       // back at the start point, with the polygon's angle there (a closed traverse)
};

// The kind of a sheet line by its place in the layout.
enum class LineKind {
    Name,      // a point's name alone
    Angle,     // a point's name and the three parts of its angle
    Distance,  // one number
};

// What a non-empty line shows on its own: one number (a distance line, or
// a name of digits), one other word (a name) or several words (an angle
// line, or a name with blanks). The first and the last line are names by
// their place; the second line and the line before the last say how the
// traverse starts and ends: one number there is a distance line, so the
// point next to it stands by its coordinates only.
enum class LineShape { OneNumber, OneWord, SeveralWords };

// The layout of a sheet: the kinds of its two ends and its stations (the
// points between the start point and the end point, each with an angle
// line and a distance line).
struct SheetLayout {
    StartKind start = StartKind::Oriented;
    EndKind end = EndKind::Oriented;
    std::size_t stationCount = 0;

    // Non-empty lines: 2k + 5 with both ends oriented, 2k + 4 with one or
    // closed, 2k + 3 with none.
    std::size_t lineCount() const;
    // The kind of line `index` (from 0) of a sheet of lineCount() lines.
    LineKind kindOfLine(std::size_t index) const;
};

// Whether a sheet of a kind other than today's may be a single leg without
// a station. On its own such a sheet is no traverse, except one leg from an
// oriented start to a new point (hanging_leg.hpp); in a system of traverses
// it joins two of the system's points like any other sheet.
enum class SingleLeg { Refused, Taken };

// What the last line of a sheet is besides its shape: an angle line naming
// the start point closes the traverse on it. Any other angle line there
// stays a faulty name line.
enum class LastLine { Other, AngleAtStart };

// Whether the last line (`last`) of a sheet is an angle line at the point
// of its oriented start's angle line (`second`): a name and three more words.
LastLine lastLineOf(std::string_view second, std::string_view last);

// The one rule from a sheet's lines to its layout. Nothing when the lines
// fit no kind: fewer lines than the kind needs, a count of the wrong parity,
// or (unless taken) a station-less kind that takesNoStation refuses. A
// closed traverse needs an oriented start and one station at least.
std::optional<SheetLayout> sheetLayoutOf(std::span<const LineShape> lines,
                                         SingleLeg singleLeg = SingleLeg::Refused,
                                         LastLine last = LastLine::Other);

// The refusal of a sheet that fits no kind, naming the kinds the program
// takes.
std::string sheetStructureMessage(std::size_t nonEmptyLines);

}  // namespace pelgor
