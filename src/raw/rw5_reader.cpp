#include "raw/rw5_reader.hpp"

#include <optional>
#include <string>
#include <vector>

#include "raw/raw_fields.hpp"
#include "raw/raw_lines.hpp"
#include "raw/survey_builder.hpp"

namespace pelgor::raw {

namespace {

constexpr std::string_view Format = "RW5";

// One field of a record: a header of one or two capitals ("N ", "EL", "OP")
// and the value that follows it.
struct Field {
    std::string_view header;
    std::string_view value;
    std::string_view text;  // as written, for messages
};

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

Field fieldOf(std::string_view text) {
    std::size_t headerSize = 0;
    if (!text.empty() && isCapital(text[0])) {
        headerSize = text.size() > 1 && isCapital(text[1]) ? 2 : 1;
    }
    return {text.substr(0, headerSize), trimmed(text.substr(headerSize)), text};
}

struct Record {
    std::string_view type;
    std::vector<Field> fields;  // up to the note, which runs to the line's end
    std::size_t line = 0;

    const Field* find(std::string_view header) const {
        for (const Field& field : fields) {
            if (field.header == header) {
                return &field;
            }
        }
        return nullptr;
    }
};

Record recordOf(std::string_view text, std::size_t line) {
    const std::vector<std::string_view> pieces = splitFields(text, ',');
    Record record{pieces.front(), {}, line};
    for (std::size_t i = 1; i < pieces.size() && !pieces[i].starts_with("--"); ++i) {
        record.fields.push_back(fieldOf(pieces[i]));
    }
    return record;
}

bool isReading(std::string_view type) {
    return type == "SS" || type == "TR" || type == "BD" || type == "BR" || type == "FD" ||
           type == "FR";
}

std::optional<Face> faceOf(std::string_view type) {
    if (type == "BD" || type == "FD") {
        return Face::Left;
    }
    if (type == "BR" || type == "FR") {
        return Face::Right;
    }
    return std::nullopt;
}

class Rw5Reader {
  public:
    void take(std::string_view line, std::size_t number) {
        const Record record = recordOf(line, number);
        const std::string_view type = record.type;
        if (type.starts_with("--")) {
            return;
        }
        if (type == "MO") {
            readModes(record);
        } else if (type == "OC") {
            occupy(record);
        } else if (type == "BK") {
            backsight(record);
        } else if (type == "LS") {
            lineOfSight(record);
        } else if (isReading(type)) {
            reading(record);
        }
    }

    Survey finish() && {
        closeSetup();
        return std::move(builder_).finish();
    }

  private:
    struct Backsight {
        std::string point;
        double azimuth = 0;
        std::size_t line = 0;
    };

    RecordPlace at(const Record& record) const { return builder_.at(record.line); }

    void readModes(const Record& record) {
        for (const Field& field : record.fields) {
            if (field.header == "UN") {
                lengths_ = lengthUnit(record, field);
            } else if (field.header == "AU") {
                angles_ = angleUnit(record, field);
            }
        }
        // Writers before the angle unit existed wrote DDD.MMSS.
        if (!angles_) {
            angles_ = AngleUnit::Dms;
        }
    }

    LengthUnit lengthUnit(const Record& record, const Field& field) const {
        if (field.value == "0") {
            return LengthUnit::Feet;
        }
        if (field.value == "1") {
            return LengthUnit::Metres;
        }
        if (field.value == "2") {
            return LengthUnit::UsSurveyFeet;
        }
        refuseField(at(record), field.text,
                    "единицы расстояний не известны программе (0 футы, 1 метры, 2 футы США)");
    }

    AngleUnit angleUnit(const Record& record, const Field& field) const {
        if (field.value == "0") {
            return AngleUnit::Dms;
        }
        if (field.value == "1") {
            return AngleUnit::Gons;
        }
        refuseField(at(record), field.text,
                    "единицы углов не известны программе (0 градусы ГГГ.ММСС, 1 гоны)");
    }

    void requireUnits(const Record& record) const {
        if (!angles_ || !lengths_) {
            refuseAt(at(record),
                     "единицы углов и расстояний не объявлены: нет записи MO до этой строки");
        }
    }

    std::optional<double> length(const Record& record, std::string_view header) const {
        const Field* field = record.find(header);
        if (!field) {
            return std::nullopt;
        }
        requireUnits(record);
        return lengthField(at(record), field->value, *lengths_, field->text);
    }

    std::optional<double> angle(const Record& record, const Field& field) const {
        requireUnits(record);
        return angleField(at(record), field.value, *angles_, field.text);
    }

    std::string_view name(const Record& record, std::string_view header) const {
        const Field* field = record.find(header);
        return field ? field->value : std::string_view();
    }

    // A record naming its occupied point must name the current setup's.
    void checkStation(const Record& record) const {
        const std::string_view station = name(record, "OP");
        const Setup* setup = builder_.current();
        if (setup && !station.empty() && station != setup->station) {
            refuseAt(at(record), "запись со станции " + std::string(station) +
                                     ", а прибор стоит на станции " + setup->station);
        }
    }

    void occupy(const Record& record) {
        closeSetup();
        std::string_view station = name(record, "OP");
        if (station.empty()) {
            station = name(record, "PN");
        }
        Setup& setup = builder_.startSetup(std::string(station), record.line);
        setup.coordinates = {length(record, "E"), length(record, "N"), length(record, "EL")};
        setup.instrumentHeight = pendingInstrumentHeight_;
        pendingInstrumentHeight_.reset();
    }

    void backsight(const Record& record) {
        if (!builder_.current()) {
            refuseAt(at(record), "запись BK до первой постановки прибора (OC)");
        }
        checkStation(record);
        Backsight back{std::string(name(record, "BP")), 0, record.line};
        if (const Field* azimuth = record.find("BS")) {
            back.azimuth = angle(record, *azimuth).value_or(0);
        }
        backsight_ = back;
    }

    void lineOfSight(const Record& record) {
        if (const std::optional<double> instrument = length(record, "HI")) {
            if (Setup* setup = builder_.current()) {
                setup->instrumentHeight = instrument;
            } else {
                pendingInstrumentHeight_ = instrument;
            }
        }
        if (const std::optional<double> rod = length(record, "HR")) {
            rodHeight_ = rod;
        }
    }

    // The horizontal angle as an angle right from the backsight.
    std::optional<double> horizontal(const Record& record) const {
        const double backAzimuth = backsight_ ? backsight_->azimuth : 0;
        for (const Field& field : record.fields) {
            const std::string_view header = field.header;
            if (header == "AR" || header == "AL" || header == "DR" || header == "DL" ||
                header == "AZ") {
                const std::optional<double> value = angle(record, field);
                if (!value) {
                    return std::nullopt;
                }
                if (header == "AL") {
                    return onCircle(-*value);
                }
                if (header == "DR") {
                    return onCircle(180.0 + *value);
                }
                if (header == "DL") {
                    return onCircle(180.0 - *value);
                }
                return onCircle(header == "AZ" ? *value - backAzimuth : *value);
            }
            if (header == "BR") {
                return onCircle(bearing(record, field) - backAzimuth);
            }
        }
        return std::nullopt;
    }

    // A bearing such as N45.3000E as an azimuth.
    double bearing(const Record& record, const Field& field) const {
        const std::string_view value = field.value;
        const bool quadrantShape = value.size() > 2 &&
                                   (value.front() == 'N' || value.front() == 'S') &&
                                   (value.back() == 'E' || value.back() == 'W');
        if (!quadrantShape) {
            refuseField(at(record), field.text, "румб не в виде N45.3000E");
        }
        requireUnits(record);
        const std::optional<double> angleValue =
            parseAngle(value.substr(1, value.size() - 2), *angles_);
        if (!angleValue) {
            refuseField(at(record), field.text, "не удалось прочитать румб");
        }
        const bool north = value.front() == 'N';
        const bool east = value.back() == 'E';
        if (north) {
            return east ? *angleValue : -*angleValue;
        }
        return east ? 180.0 - *angleValue : 180.0 + *angleValue;
    }

    std::optional<double> zenith(const Record& record) const {
        if (const Field* zenithField = record.find("ZE")) {
            return angle(record, *zenithField);
        }
        if (const Field* vertical = record.find("VA")) {
            const std::optional<double> value = angle(record, *vertical);
            return value ? std::optional(onCircle(90.0 - *value)) : std::nullopt;
        }
        return std::nullopt;
    }

    void reading(const Record& record) {
        requireUnits(record);
        checkStation(record);
        Reading reading;
        reading.target = std::string(name(record, "FP"));
        reading.line = record.line;
        reading.face = faceOf(record.type);
        reading.horizontal = horizontal(record);
        reading.zenith = zenith(record);
        if (const Field* slope = record.find("SD")) {
            reading.slopeDistance = distanceField(at(record), slope->value, *lengths_, slope->text);
        }
        if (const Field* flat = record.find("HD")) {
            reading.horizontalDistance =
                distanceField(at(record), flat->value, *lengths_, flat->text);
        }
        reading.targetHeight = rodHeight_;
        builder_.addReading(std::move(reading));
    }

    // The backsight of a setup that did not read it in a set stands at 0,
    // where the angles right are counted from.
    void closeSetup() {
        Setup* setup = builder_.current();
        if (setup && backsight_ && !backsight_->point.empty()) {
            bool read = false;
            for (const Reading& reading : setup->readings) {
                read = read || reading.target == backsight_->point;
            }
            if (!read) {
                Reading back;
                back.target = backsight_->point;
                back.line = backsight_->line;
                back.horizontal = 0.0;
                setup->readings.insert(setup->readings.begin(), std::move(back));
            }
        }
        backsight_.reset();
    }

    SurveyBuilder builder_{Format};
    std::optional<AngleUnit> angles_;
    std::optional<LengthUnit> lengths_;
    std::optional<double> rodHeight_;
    std::optional<double> pendingInstrumentHeight_;
    std::optional<Backsight> backsight_;
};

}  // namespace

Survey readRw5(std::string_view text) {
    return readLineByLine<Rw5Reader>(text);
}

}  // namespace pelgor::raw
