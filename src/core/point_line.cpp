#include "core/point_line.hpp"

#include "core/number_format.hpp"
#include "core/text.hpp"

namespace pelgor {

namespace {

// A number right-aligned in its field. One that would fill the field gets a
// blank in front all the same: run into the field before it, it could not be
// told apart from it again, and the catalogue normalization would reject the
// line.
void appendApart(std::string& line, double value, std::size_t width) {
    const std::string text = formatFixed(value, 3);
    line.append(text.size() < width ? width - text.size() : 1, ' ');
    line.append(text);
}

}  // namespace

std::string pointLine(std::string_view name, double x, double y, double h) {
    std::string line = rightAligned(name, NameFieldBytes);
    appendApart(line, x, 14);
    appendApart(line, y, 14);
    appendApart(line, h, 10);
    return line;
}

}  // namespace pelgor
