#include "core/point_line.hpp"

#include "core/number_format.hpp"
#include "core/text.hpp"

namespace pelgor {

std::string pointLine(std::string_view name, double x, double y, double h) {
    std::string line = rightAligned(name, NameFieldBytes);
    appendNumberField(line, x, 3, 14);
    appendNumberField(line, y, 3, 14);
    appendNumberField(line, h, 3, 10);
    return line;
}

}  // namespace pelgor
