#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "raw/raw_fields.hpp"
#include "raw/raw_survey.hpp"

namespace pelgor::raw {

// Collects the setups and readings a reader finds, in file order, with the
// checks every make shares: each reading belongs to a setup, names its
// target, and a slope distance comes with what reduces it to the horizontal.
class SurveyBuilder {
  public:
    explicit SurveyBuilder(std::string_view format) : format_(format) {}

    // A new setup over `station` (refused when the name is empty).
    Setup& startSetup(std::string station, std::size_t line);

    // The setup readings now go to; nullptr before the first one.
    Setup* current() { return survey_.setups.empty() ? nullptr : &survey_.setups.back(); }
    const Setup* current() const {
        return survey_.setups.empty() ? nullptr : &survey_.setups.back();
    }

    // Adds a reading to the current setup; a reading before the first setup
    // is only counted (Survey::readingsBeforeFirstSetup).
    void addReading(Reading reading);

    // The survey; refuses a file without setups, saying how many readings it
    // holds.
    Survey finish() &&;

    RecordPlace at(std::size_t line) const { return {format_, line}; }

  private:
    std::string_view format_;
    Survey survey_;
    std::size_t readings_ = 0;
};

}  // namespace pelgor::raw
