#pragma once

#include <string_view>

#include "raw/raw_survey.hpp"

namespace pelgor::raw {

// The setups of a Trimble (Zeiss) M5 file: lines "For M5|Adr …|" with a
// point or text block and three value blocks, each a type identifier, a
// value and its unit (gon or grd, DEG, DMS, mil; m, ft). Within the 27
// characters of a point block the information, code and point number stand
// where the header's types 20, 21 and 22 put them (1, 11 and 16 unless it
// says otherwise). A point line whose information is "S" sets up the
// instrument over that point; one without information carrying Hz, V1 (the
// zenith angle), SD or HD is a reading, its face not recorded; th and ih
// set the target and instrument heights. Lines of special functions and
// computed values are skipped. Refuses (RawRefusal), naming the line, a
// line that is no M5 line, a vertical angle other than the zenith angle, a
// unit or a value it cannot read, and what every make is refused for (see
// SurveyBuilder).
Survey readM5(std::string_view text);

}  // namespace pelgor::raw
