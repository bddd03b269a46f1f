#include "core/point_line.hpp"

#include "core/number_format.hpp"
#include "core/text.hpp"

namespace pelgor {

std::string pointLine(std::string_view name, double x, double y, double h) {
    return rightAligned(name, NameFieldBytes) + formatFixed(x, 3, 14) + formatFixed(y, 3, 14) +
           formatFixed(h, 3, 10);
}

}  // namespace pelgor
