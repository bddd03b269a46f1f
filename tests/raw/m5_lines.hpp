#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "raw/raw_survey_expect.hpp"

// Lines of a Trimble M5 file as the tests write them.
namespace pelgor::raw::testing {

struct Value {
    std::string type;
    std::string value;
    std::string unit;
};

// One line of 121 bytes: address, a point or text block of 27 characters
// and three value blocks (type, 14-character value, 4-character unit).
inline std::string m5(int address, const std::string& kind, const std::string& block,
                      std::vector<Value> values) {
    char number[8];
    std::snprintf(number, sizeof number, "%05d", address);
    std::string line = "For M5|Adr " + std::string(number) + "|" + padRight(kind, 3) + " " +
                       padRight(block, 27) + "|";
    values.resize(3);
    for (const Value& value : values) {
        line += padRight(value.type, 2) + " " + padLeft(value.value, 14) + " " +
                padRight(value.unit, 4) + "|";
    }
    return line + " \r\n";
}

// The default marking: information in columns 1–7, code in 11–15, the
// point number right-aligned in 16–27.
inline std::string point(const std::string& information, const std::string& name) {
    return padRight(information, 10) + "     " + padLeft(name, 12);
}

}  // namespace pelgor::raw::testing
