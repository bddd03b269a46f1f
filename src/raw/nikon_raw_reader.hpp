#pragma once

#include <string_view>

#include "raw/raw_survey.hpp"

namespace pelgor::raw {

// The setups of a Nikon RAW file (V2.00, comma-separated records). The
// comment records of the header declare the units ("CO,Dist Units: Metres",
// "Feet" or "US Feet"; "CO,Angle Units: Degrees", "DDDMMSS", "Gons" or
// "Mils"; "CO,Zero VA: Zenith" or "Horizon"). A station record (ST) starts
// a setup with its instrument height and backsight point; F1 and F2 are
// readings in face I and face II (one without a point is to the
// backsight), SS (side shots) and CP (control points) are readings whose
// face is not recorded. Coordinate, stake-out and other records are
// skipped. Refuses (RawRefusal), naming the line, a reading or station
// before both units are declared, a unit or a value it cannot read, and
// what every make is refused for (see SurveyBuilder).
Survey readNikonRaw(std::string_view text);

}  // namespace pelgor::raw
