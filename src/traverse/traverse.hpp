#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "traverse/angle_side.hpp"
#include "traverse/sheet_layout.hpp"

namespace pelgor {

// A measured horizontal angle as the sheet holds it: clockwise from the back
// direction to the forward one, the three parts taken as they stand.
struct MeasuredAngle {
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
};

double decimalDegrees(const MeasuredAngle& angle);

// 360° less the angle, part by part, so that taking it twice gives the
// angle back digit for digit: the left angle of a right one, and the angle
// at a point seen from the traverse run the other way.
MeasuredAngle complementTo360(const MeasuredAngle& angle);

// A known point of the catalogue.
struct ControlPoint {
    std::string name;  // trimmed
    double x = 0;      // northing, metres
    double y = 0;      // easting, metres
    double h = 0;      // height, metres
};

struct TraverseStation {
    std::string
        field;         // the 8-byte name field of its sheet line as stored, leading blanks included
    std::string name;  // the same, trimmed
    MeasuredAngle angle;
    double distance = 0;  // of the leg that starts here
};

// How a traverse is tied to the known points: its start and end kinds, and
// whether its end point is a new point (an open end, unchecked).
struct TraverseKind {
    StartKind start = StartKind::Oriented;
    EndKind end = EndKind::Oriented;
    bool openEnd = false;  // only with EndKind::Coordinates

    bool startOriented() const { return start == StartKind::Oriented; }
    bool endOriented() const { return end == EndKind::Oriented; }
    // Back at its start point: the end point is the start point, its angle
    // closes the polygon and there is no end orientation point.
    bool closed() const { return end == EndKind::Closed; }
    // An angle at the end point, which the closing direction comes from.
    bool endHasAngle() const { return endOriented() || closed(); }
    // Both ends at known points: the coordinates of the end check the walk.
    bool endKnown() const { return !openEnd; }
    bool operator==(const TraverseKind&) const = default;
};

// The known points a kind takes from the catalogue among the four places of
// a traverse's control points, in traverse order: the orientation points
// only where it is oriented, the end point unless it is an open end.
template <class Point>
std::vector<Point*> knownOf(const TraverseKind& kind, Point& startOrientation, Point& start,
                            Point& end, Point& endOrientation) {
    std::vector<Point*> points;
    if (kind.startOriented()) {
        points.push_back(&startOrientation);
    }
    points.push_back(&start);
    if (kind.endKnown()) {
        points.push_back(&end);
    }
    if (kind.endOriented()) {
        points.push_back(&endOrientation);
    }
    return points;
}

// One traverse as values: its control points with their coordinates and
// every observation, in traverse order. The orientation points and the
// angles at the start and end points exist only where the kind has them;
// otherwise they stay empty and are not read. The angles are left angles
// whatever the sheet holds; `side` says which the sheet measured.
struct Traverse {
    TraverseKind kind;
    AngleSide side = AngleSide::Left;
    ControlPoint startOrientation;
    ControlPoint start;
    MeasuredAngle startAngle;
    double firstDistance = 0;  // from the start point to the first station (or the end point)
    std::vector<TraverseStation> stations;
    ControlPoint end;
    MeasuredAngle endAngle;
    ControlPoint endOrientation;

    // n = k + 2: the start point, every station and the end point.
    int angleCount() const;
    // The angles the angular misclosure is spread over: n, or in a closed
    // traverse N = k + 1, the polygon's (the adjoining angle at the start
    // point only orients it).
    int checkedAngleCount() const;
    // The angle at point i as the sheet gives it (a right angle where the
    // sheet holds right angles).
    MeasuredAngle measuredAngleAt(std::size_t point) const;
    // Whether the sheet measured an angle at traverse point i.
    bool hasAngleAt(std::size_t point) const;
    // The angle at traverse point i (0 the start point, k + 1 the end point).
    const MeasuredAngle& angleAt(std::size_t point) const;
    MeasuredAngle& angleAt(std::size_t point);
    // The length of leg i, which runs from point i to point i + 1.
    double distanceOf(std::size_t leg) const;
    double& distanceOf(std::size_t leg);
    // The names of the traverse points (start point, stations trimmed, end point).
    std::vector<std::string> pointNames() const;
    // The known points the kind takes from the catalogue, in traverse
    // order; the end point of an open end is not among them.
    std::vector<ControlPoint*> knownPoints();
    std::vector<const ControlPoint*> knownPoints() const;
};

}  // namespace pelgor
