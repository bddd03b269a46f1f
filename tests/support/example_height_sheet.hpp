#pragma once

#include <string>

namespace pelgor::testing {

// The test example's legs measured for heights: the first both ways by
// vertical angles (3.126 and −3.139, mean 3.133), the others one way as
// measured differences. Σh 10.083 against 235.222 − 225.123 = 10.099:
// f_h −0.016 within 0.04 · 654.267 / (100 · √8) = 0.093; +0.016 spread over
// the legs by their lengths (3.06, 1.68, 1.75, 2.62, 1.42, 1.15, 2.33, 1.98
// mm) gives 3, 2, 2, 3, 1, 1, 2, 2 mm.
inline const std::string ExampleHeightSheet =
    "pp1111 T1 накл 1 30 0 1.45 1.6\r\n"
    "T1 pp1111 накл -1 30 20 1.55 1.4\r\n"
    "T1 T2 прев 1\r\n"
    "T2 T3 прев 1\r\n"
    "T3 T4 прев 1\r\n"
    "T4 T5 прев 1\r\n"
    "T5 T6 прев 1\r\n"
    "T6 T7 прев 1\r\n"
    "T7 pp5555 прев 0.95\r\n";

}  // namespace pelgor::testing
