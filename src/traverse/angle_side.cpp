/*
 * Recognizes the marker line by comparing its words one by one, so the blanks around them do not
 * matter.
 */
#include "traverse/angle_side.hpp"

namespace pelgor {

bool isRightAnglesLine(std::string_view line) {
    constexpr std::string_view Blanks = " \t\r\n";
    const auto word = [&](std::size_t& at) {
        at = line.find_first_not_of(Blanks, at);
        if (at == std::string_view::npos) {
            return std::string_view();
        }
        const std::size_t end = line.find_first_of(Blanks, at);
        const std::string_view found =
            line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at += found.size();
        return found;
    };
    std::size_t at = 0;
    const std::string_view first = word(at);
    const std::string_view second = word(at);
    // A third word spoils the match: "углы правые 5" fails, while " углы  правые\r\n" passes.
    return first == "углы" && second == "правые" && word(at).empty();
}

}  // namespace pelgor
