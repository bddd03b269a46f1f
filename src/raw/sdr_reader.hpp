#pragma once

#include <string_view>

#include "raw/raw_survey.hpp"

namespace pelgor::raw {

// The setups of a Sokkia SDR file, in the SDR33 layout (16-character point
// names and numbers) or the SDR2x one (4 and 10), as its header names it.
// The header (00) declares the units: angles in column 41 (1 degrees,
// 2 gons, 4 mils), distances in 42 (1 metres, 2 feet), the coordinate order
// in 45 (1 NEZ, 2 ENZ); the instrument record (01) says in column 51 whether
// vertical angles are zenith angles (1) or from the horizon (2). A station
// record (02) starts a setup with its instrument height, a target record
// (03) sets the target height of the observations after it, and an
// observation (09) is a reading in face I (F1), face II (F2) or unstated;
// an observation from another station than the setup's starts a setup
// there. Other records are skipped. Refuses (RawRefusal), naming the line,
// a record before the header, a line that is no SDR record, a unit or a
// value it cannot read, and what every make is refused for (see
// SurveyBuilder).
Survey readSdr(std::string_view text);

}  // namespace pelgor::raw
