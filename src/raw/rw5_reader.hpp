#pragma once

#include <string_view>

#include "raw/raw_survey.hpp"

namespace pelgor::raw {

// The setups of a Carlson/SurvCE RW5 raw file (the Tripod Data Systems
// record layout with the angle sets of SurvCE), read record by record:
// MO declares the units (UN: 0 feet, 1 metres, 2 US survey feet; AU: 0
// DDD.MMSS, 1 gons), OC starts a setup, BK names its backsight, LS gives the
// instrument (HI) and rod (HR) heights, and SS, TR, BD, BR, FD and FR are
// readings (BD and FD in face I, BR and FR in face II). Horizontal angles
// are taken as angles right from the backsight: AL, DR, DL, an azimuth (AZ)
// and a bearing (BR field) are turned into that frame, and a setup whose
// backsight was not read in a set gets the backsight reading at 0 from its
// BK record. Notes (--) and the records the field book does not use are
// skipped. Refuses (RawRefusal), naming the line, a reading before the
// units are declared, a unit or a value it cannot read, a record placed
// where it cannot belong, and what every make is refused for (see
// SurveyBuilder).
Survey readRw5(std::string_view text);

}  // namespace pelgor::raw
