#include "raw/raw_fields.hpp"

#include "core/number_format.hpp"
#include "core/text.hpp"
#include "raw/raw_refusal.hpp"

namespace pelgor::raw {

namespace {

// Enough of a field to recognise it in the file; a runaway field is cut.
constexpr std::size_t ShownFieldBytes = 40;

}  // namespace

void refuseAt(const RecordPlace& place, const std::string& what) {
    throw RawRefusal("Строка " + std::to_string(place.line) + " файла " +
                     std::string(place.format) + ": " + what);
}

void refuseField(const RecordPlace& place, std::string_view field, const std::string& what) {
    throw RawRefusal("Строка " + std::to_string(place.line) + " файла " +
                     std::string(place.format) + ", поле \"" +
                     std::string(cutToBytes(trimmed(field), ShownFieldBytes)) + "\": " + what);
}

std::optional<double> angleField(const RecordPlace& place, std::string_view value, AngleUnit unit,
                                 std::string_view shown) {
    if (trimmed(value).empty()) {
        return std::nullopt;
    }
    const std::optional<double> degrees = parseAngle(value, unit);
    if (!degrees) {
        refuseField(place, shown,
                    unit == AngleUnit::Dms
                        ? "не удалось прочитать угол (ГГГ.ММСС, минуты и секунды до 59)"
                        : "не удалось прочитать угол");
    }
    return onCircle(*degrees);
}

std::optional<double> lengthField(const RecordPlace& place, std::string_view value, LengthUnit unit,
                                  std::string_view shown) {
    if (trimmed(value).empty()) {
        return std::nullopt;
    }
    const std::optional<double> metres = parseLength(value, unit);
    if (!metres) {
        refuseField(place, shown, "не удалось прочитать число");
    }
    return metres;
}

std::optional<double> distanceField(const RecordPlace& place, std::string_view value,
                                    LengthUnit unit, std::string_view shown) {
    const std::optional<double> metres = lengthField(place, value, unit, shown);
    if (metres && !(*metres > 0)) {
        refuseField(
            place, shown,
            "расстояние " + formatFixed(*metres, 3) + " м не больше нуля, такого измерения нет");
    }
    return metres;
}

}  // namespace pelgor::raw
