#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.hpp"

namespace pelgor::testing {

// The lines of a listing cut into its sections, each starting at its title
// line (the empty lines before sections 2 and 3 stay with the section
// before).
inline std::vector<std::vector<std::string>> listingSections(std::string_view listing) {
    const std::string_view titles[] = {
        "                  Определение угловой невязки",
        "        Определение поправок в приращения координат",
        "  уравнивание приращений координат, вычисление координат точек теодолитного хода",
    };
    std::vector<std::vector<std::string>> sections;
    for (const std::string& line : splitLines(listing)) {
        if (std::find(std::begin(titles), std::end(titles), line) != std::end(titles)) {
            sections.emplace_back();
        }
        if (!sections.empty()) {
            sections.back().push_back(line);
        }
    }
    return sections;
}

// The summary block S1 to S5 of a section and the lines after it.
inline std::vector<std::string> summaryAndWarnings(const std::vector<std::string>& section) {
    const auto s1 = std::find_if(section.begin(), section.end(), [](const std::string& line) {
        return line.starts_with("      mb =");
    });
    std::vector<std::string> tail(s1, section.end());
    while (!tail.empty() && tail.back().empty()) {
        tail.pop_back();  // the two empty lines that open the next section
    }
    return tail;
}

inline bool containsNonFinite(std::string_view text) {
    for (std::string_view word : {"inf", "nan", "INF", "NAN"}) {
        if (text.find(word) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace pelgor::testing
