#include "traverse/tolerances.hpp"

#include <charconv>

namespace pelgor {

namespace {

double numberOf(std::string_view text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

Tolerances defaultTolerances() {
    return {numberOf(DefaultAngularFactorText), numberOf(DefaultAbsoluteToleranceText),
            numberOf(DefaultRelativeToleranceText)};
}

}  // namespace pelgor
