#include "heights/leg_observations.hpp"

#include <cstddef>

namespace pelgor {

namespace {

std::string legName(std::string_view from, std::string_view to) {
    return std::string(from) + " – " + std::string(to);
}

std::string lineRefusal(std::string_view file, std::size_t line, const std::string& fault) {
    return "Проверить высоты, строка " + std::to_string(line) + " файла " + std::string(file) +
           ": " + fault;
}

}  // namespace

OrStop<std::vector<LegObservations>> legObservationsOf(const HeightSheet& sheet,
                                                       const std::vector<std::string>& points,
                                                       std::string_view heightSheetFile,
                                                       std::string_view sheetFile) {
    const std::size_t legCount = points.empty() ? 0 : points.size() - 1;
    std::vector<LegObservations> legs(legCount);
    for (const HeightObservation& observation : sheet.observations) {
        bool placed = false;
        for (std::size_t leg = 0; leg < legCount && !placed; ++leg) {
            const std::string& start = points[leg];
            const std::string& end = points[leg + 1];
            std::optional<HeightObservation>* slot = nullptr;
            if (observation.from == start && observation.to == end) {
                slot = &legs[leg].forward;
            } else if (observation.from == end && observation.to == start) {
                slot = &legs[leg].backward;
            } else {
                continue;
            }
            if (*slot) {
                return Stop{lineRefusal(heightSheetFile, observation.fileLine,
                                        "линия " + legName(observation.from, observation.to) +
                                            " с пункта " + observation.from +
                                            " уже измерена в строке " +
                                            std::to_string((*slot)->fileLine))};
            }
            *slot = observation;
            placed = true;
        }
        if (!placed) {
            return Stop{lineRefusal(heightSheetFile, observation.fileLine,
                                    "линии " + legName(observation.from, observation.to) +
                                        " нет в ведомости " + std::string(sheetFile))};
        }
    }
    for (std::size_t leg = 0; leg < legCount; ++leg) {
        if (!legs[leg].forward && !legs[leg].backward) {
            return Stop{"В файле " + std::string(heightSheetFile) + " нет превышения линии " +
                        legName(points[leg], points[leg + 1]) +
                        " ни в прямом, ни в обратном направлении: высоты не вычисляются"};
        }
    }
    return legs;
}

}  // namespace pelgor
