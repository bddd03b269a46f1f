#pragma once

#include <string>
#include <vector>

#include "core/number_format.hpp"
#include "core/text.hpp"

namespace pelgor::testing {

// Small traverses written straight in the normal layouts of the catalogue
// and the sheet, so that the normalizations leave them as they are.

struct PointRow {
    std::string name;
    double x;
    double y;
};

inline std::string normalCatalogue(const std::vector<PointRow>& points) {
    std::string text = "     " + std::to_string(points.size()) + "\r\n";
    for (const auto& p : points) {
        text += rightAligned(p.name, 8);
        appendNumberField(text, p.x, 3, 11);
        appendNumberField(text, p.y, 3, 12);
        appendNumberField(text, 100, 3, 9);
        text += "\r\n";
    }
    return text;
}

struct AngleRow {
    std::string name;
    double degrees;
    double minutes;
    double seconds;
};

inline std::string angleLine(const AngleRow& a, std::size_t degreesWidth) {
    return rightAligned(a.name, 8) + formatFixed(a.degrees, 0, degreesWidth) +
           formatFixed(a.minutes, 0, 3) + formatFixed(a.seconds, 1, 5) + "\r\n";
}

inline std::string distanceLine(double distance) {
    return formatFixed(distance, 3, 27) + "\r\n";
}

// `stations` and `distances`: the stations in order, and the k + 1 leg lengths.
inline std::string normalSheet(const std::string& startOrientation, const AngleRow& start,
                               const std::vector<AngleRow>& stations,
                               const std::vector<double>& distances, const AngleRow& end,
                               const std::string& endOrientation) {
    std::string text = rightAligned(startOrientation, 8) + "\r\n" + angleLine(start, 4);
    text += distanceLine(distances.at(0));
    for (std::size_t i = 0; i < stations.size(); ++i) {
        text += angleLine(stations[i], 4) + distanceLine(distances.at(i + 1));
    }
    return text + angleLine(end, 5) + rightAligned(endOrientation, 8) + "\r\n";
}

}  // namespace pelgor::testing
