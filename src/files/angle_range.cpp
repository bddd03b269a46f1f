/*
 * Checks the degrees, minutes and seconds of an angle against their ranges and returns the fault
 * in words, or nothing. typedAngleFault splits typed text into three words and passes them to
 * angleRangeFault, which judges each part alone. An empty result does not prove a valid angle:
 * text that is not three readable numbers also gives one, so callers must check the form
 * separately.
 */
#include "files/angle_range.hpp"

#include <cmath>

#include "core/text.hpp"
#include "core/text_reader.hpp"

namespace pelgor {

namespace {

// The value as the normal layout writes it, counted in `perUnit` parts (1 for
// whole degrees and minutes, 10 for seconds to 0.1), halves away from zero.
double asWritten(double value, double perUnit) {
    return std::round(value * perUnit);
}

std::string outOfRange(std::string_view what, std::string_view word, std::string_view range) {
    return std::string(what) + " " + std::string(word) + " вне пределов " + std::string(range);
}

}  // namespace

std::optional<std::string> angleRangeFault(std::string_view degrees, std::string_view minutes,
                                           std::string_view seconds, SixtySeconds sixty) {
    double d = 0;
    double m = 0;
    double s = 0;
    // An unreadable number is not a range fault, so no message is given for it here.
    if (!parseFileNumber(degrees, d) || !parseFileNumber(minutes, m) ||
        !parseFileNumber(seconds, s)) {
        return std::nullopt;
    }
    // The sign is tested on the raw value because -0.3 would round to zero and pass. The upper
    // limit uses the rounded one: 360.4 counts as 360 and passes, 360.5 becomes 361 and is
    // refused.
    if (d < 0 || asWritten(d, 1) > 360) {
        return outOfRange("градусы", degrees, "0–360");
    }
    if (m < 0 || asWritten(m, 1) > 59) {
        return outOfRange("минуты", minutes, "0–59");
    }
    // When sixty is accepted, 59.96 and 60.04 both round to 600 tenths and pass, while 60.1 gives
    // 601 and fails. Otherwise the raw value decides: 59.99 passes and 60 does not.
    const bool secondsOver =
        sixty == SixtySeconds::AcceptedAsRounded ? asWritten(s, 10) > 600 : s >= 60;
    if (s < 0 || secondsOver) {
        return outOfRange("секунды", seconds, "0–59.9");
    }
    return std::nullopt;
}

std::optional<std::string> typedAngleFault(std::string_view text) {
    std::string_view words[3];
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (isBlankOrControl(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !isBlankOrControl(text[end])) {
            ++end;
        }
        // A fourth word means the text is not a plain angle; leaving here also keeps the index
        // inside `words`.
        if (count == 3) {
            return std::nullopt;
        }
        words[count++] = text.substr(i, end - i);
        i = end;
    }
    if (count != 3) {
        return std::nullopt;
    }
    return angleRangeFault(words[0], words[1], words[2], SixtySeconds::Refused);
}

}  // namespace pelgor
