#include "raw/survey_builder.hpp"

#include <utility>

#include "raw/raw_refusal.hpp"

namespace pelgor::raw {

Setup& SurveyBuilder::startSetup(std::string station, std::size_t line) {
    if (station.empty()) {
        refuseAt(at(line), "постановка прибора без имени станции");
    }
    Setup& setup = survey_.setups.emplace_back();
    setup.station = std::move(station);
    setup.line = line;
    return setup;
}

void SurveyBuilder::addReading(Reading reading) {
    if (reading.target.empty()) {
        refuseAt(at(reading.line), "измерение без имени точки визирования");
    }
    if (reading.slopeDistance && !reading.zenith && !reading.horizontalDistance) {
        refuseAt(at(reading.line),
                 "наклонное расстояние без зенитного угла нельзя привести к горизонту");
    }
    ++readings_;
    if (Setup* setup = current()) {
        setup->readings.push_back(std::move(reading));
    } else if (survey_.readingsBeforeFirstSetup++ == 0) {
        survey_.firstLineBeforeSetup = reading.line;
    }
}

Survey SurveyBuilder::finish() && {
    if (survey_.setups.empty()) {
        throw RawRefusal("съемка без постановок прибора: " + std::to_string(readings_) +
                         " измерений, ход из файла не составить");
    }
    survey_.format = std::string(format_);
    return std::move(survey_);
}

}  // namespace pelgor::raw
