#pragma once

#include <string>

#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor::testing {

// The stations the computation writes for the test example.
inline const std::string ExampleResult =
    "         7\r\n"
    "      T1    593669.632   2325068.457     0.000\r\n"
    "      T2    593602.971   2325085.390     0.000\r\n"
    "      T3    593532.063   2325076.923     0.000\r\n"
    "      T4    593432.571   2325036.705     0.000\r\n"
    "      T5    593374.361   2325038.829     0.000\r\n"
    "      T6    593336.256   2325066.352     0.000\r\n"
    "      T7    593288.636   2325148.902     0.000\r\n";

// A folder as the computation of the test example leaves it.
inline void writeComputedExample(const TempFolder& folder) {
    folder.write("Obcat.txt", readTestData("example/Obcat.normal.txt"));
    folder.write("Thdat.txt", readTestData("example/Thdat.normal.txt"));
    folder.write("Pelgor.txt", ExampleResult);
}

}  // namespace pelgor::testing
