#include "raw/nikon_raw_reader.hpp"

#include <optional>
#include <string>
#include <vector>

#include "raw/raw_fields.hpp"
#include "raw/raw_lines.hpp"
#include "raw/survey_builder.hpp"

namespace pelgor::raw {

namespace {

constexpr std::string_view Format = "Nikon RAW";

// The field `index` of a record, or an empty one past its end.
std::string_view fieldAt(const std::vector<std::string_view>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : std::string_view();
}

// The value of a header comment such as "Angle Units: Gons", or nothing
// when the comment is not that setting.
std::optional<std::string_view> setting(std::string_view comment, std::string_view name) {
    comment = trimmed(comment);
    if (!comment.starts_with(name)) {
        return std::nullopt;
    }
    comment.remove_prefix(name.size());
    comment = trimmed(comment);
    if (!comment.starts_with(':')) {
        return std::nullopt;
    }
    return trimmed(comment.substr(1));
}

// Where the fields of a reading stand in its record.
struct ReadingColumns {
    std::size_t point;
    std::size_t pointId;  // the alternative name, used when the point number is empty
    std::size_t targetHeight;
};
constexpr ReadingColumns ShotColumns{1, 1, 2};  // F1, F2 and SS
constexpr ReadingColumns ControlPointColumns{1, 2, 3};

class NikonRawReader {
  public:
    void take(std::string_view line, std::size_t number) {
        line_ = number;
        const std::vector<std::string_view> fields = splitFields(line, ',');
        const std::string_view type = fields.front();
        if (type == "CO") {
            comment(line.substr(line.find(',') + 1));
        } else if (type == "ST") {
            station(fields);
        } else if (type == "F1" || type == "F2") {
            reading(fields, ShotColumns, type == "F1" ? Face::Left : Face::Right);
        } else if (type == "SS") {
            reading(fields, ShotColumns, std::nullopt);
        } else if (type == "CP") {
            reading(fields, ControlPointColumns, std::nullopt);
        }
    }

    Survey finish() && { return std::move(builder_).finish(); }

  private:
    RecordPlace at() const { return builder_.at(line_); }

    void comment(std::string_view text) {
        if (const auto unit = setting(text, "Dist Units")) {
            lengths_ = lengthUnit(*unit);
        } else if (const auto unit = setting(text, "Angle Units")) {
            angles_ = angleUnit(*unit);
        } else if (const auto zero = setting(text, "Zero VA")) {
            if (*zero == "Zenith") {
                fromHorizon_ = false;
            } else if (*zero == "Horizon") {
                fromHorizon_ = true;
            } else {
                refuseField(at(), *zero,
                            "начало отсчета вертикальных углов не известно программе "
                            "(Zenith или Horizon)");
            }
        }
    }

    LengthUnit lengthUnit(std::string_view unit) const {
        if (unit == "Metres" || unit == "Meters") {
            return LengthUnit::Metres;
        }
        if (unit == "Feet") {
            return LengthUnit::Feet;
        }
        if (unit == "US Feet" || unit == "US-Feet") {
            return LengthUnit::UsSurveyFeet;
        }
        refuseField(at(), unit, "единицы расстояний не известны программе");
    }

    AngleUnit angleUnit(std::string_view unit) const {
        if (unit == "Degrees") {
            return AngleUnit::Degrees;
        }
        if (unit == "DDDMMSS" || unit == "DMS") {
            return AngleUnit::Dms;
        }
        if (unit == "Gons") {
            return AngleUnit::Gons;
        }
        if (unit == "Mils") {
            return AngleUnit::Mils;
        }
        refuseField(at(), unit, "единицы углов не известны программе");
    }

    void requireUnits() const {
        if (!angles_ || !lengths_) {
            refuseAt(at(),
                     "единицы углов и расстояний не объявлены: нет строк CO,Angle Units и "
                     "CO,Dist Units до этой строки");
        }
    }

    static std::string_view nameOf(const std::vector<std::string_view>& fields, std::size_t point,
                                   std::size_t pointId) {
        const std::string_view number = fieldAt(fields, point);
        return number.empty() ? fieldAt(fields, pointId) : number;
    }

    void station(const std::vector<std::string_view>& fields) {
        requireUnits();
        Setup& setup = builder_.startSetup(std::string(nameOf(fields, 1, 2)), line_);
        const std::string_view height = fieldAt(fields, 5);
        setup.instrumentHeight = lengthField(at(), height, *lengths_, height);
        backsight_ = std::string(nameOf(fields, 3, 4));
    }

    void reading(const std::vector<std::string_view>& fields, const ReadingColumns& columns,
                 std::optional<Face> face) {
        requireUnits();
        std::string target(nameOf(fields, columns.point, columns.pointId));
        if (target.empty() && face) {
            // A face reading without a point is the backsight's; without a
            // backsight point it only oriented the circle.
            if (backsight_.empty()) {
                return;
            }
            target = backsight_;
        }
        const std::size_t values = columns.targetHeight;
        const std::string_view height = fieldAt(fields, values);
        const std::string_view slope = fieldAt(fields, values + 1);
        const std::string_view horizontal = fieldAt(fields, values + 2);
        const std::string_view vertical = fieldAt(fields, values + 3);
        Reading reading;
        reading.target = std::move(target);
        reading.line = line_;
        reading.face = face;
        reading.targetHeight = lengthField(at(), height, *lengths_, height);
        reading.slopeDistance = distanceField(at(), slope, *lengths_, slope);
        reading.horizontal = angleField(at(), horizontal, *angles_, horizontal);
        reading.zenith = angleField(at(), vertical, *angles_, vertical);
        if (reading.zenith && fromHorizon_) {
            reading.zenith = onCircle(90.0 - *reading.zenith);
        }
        builder_.addReading(std::move(reading));
    }

    SurveyBuilder builder_{Format};
    std::size_t line_ = 0;
    std::optional<AngleUnit> angles_;
    std::optional<LengthUnit> lengths_;
    bool fromHorizon_ = false;
    std::string backsight_;
};

}  // namespace

Survey readNikonRaw(std::string_view text) {
    return readLineByLine<NikonRawReader>(text);
}

}  // namespace pelgor::raw
