#pragma once

#include <string>

namespace pelgor {

// A traverse's misclosures against their tolerances, as a question before
// its points go into the catalogue names them.
struct MisclosureChecks {
    bool anglesOutOfTolerance = false;
    double angularMisclosure = 0;  // arc seconds
    double angularTolerance = 0;   // arc seconds
    bool linesOutOfTolerance = false;
    double linearMisclosure = 0;  // f(abs), metres
    double linearTolerance = 0;   // metres
};

// "угловая невязка 41.0″ при допустимой 20.0″; линейная 0.150 м при
// допустимой 0.100 м"; empty when every check holds.
std::string failedChecksText(const MisclosureChecks& checks);

}  // namespace pelgor
