#include "files/sheet_reading.hpp"

#include <utility>

#include "core/file_system.hpp"
#include "core/text.hpp"
#include "core/text_reader.hpp"

namespace pelgor {

namespace {

std::string controlPointName(TextReader& reader) {
    return std::string(trimmed(reader.field(NameFieldBytes)));
}

MeasuredAngle readAngle(TextReader& reader) {
    MeasuredAngle angle;
    angle.degrees = reader.number();
    angle.minutes = reader.number();
    angle.seconds = reader.number();
    reader.skipLine();
    return angle;
}

double readDistance(TextReader& reader) {
    const double distance = reader.number();
    reader.skipLine();
    return distance;
}

}  // namespace

Traverse readSheet(const std::filesystem::path& sheetFile, std::int32_t stationCount) {
    return readSheet(files::readBytes(sheetFile), sheetFile.filename().string(), stationCount);
}

Traverse readSheet(std::string bytes, std::string fileName, std::int32_t stationCount) {
    TextReader reader(std::move(bytes), std::move(fileName));
    Traverse sheet;
    sheet.startOrientation.name = controlPointName(reader);
    reader.skipLine();
    sheet.start.name = controlPointName(reader);
    sheet.startAngle = readAngle(reader);
    sheet.firstDistance = readDistance(reader);
    for (std::int32_t i = 0; i < stationCount; ++i) {
        TraverseStation station;
        station.field = std::string(reader.field(NameFieldBytes));
        station.name = std::string(trimmed(station.field));
        station.angle = readAngle(reader);
        station.distance = readDistance(reader);
        sheet.stations.push_back(std::move(station));
    }
    sheet.end.name = controlPointName(reader);
    sheet.endAngle = readAngle(reader);
    sheet.endOrientation.name = controlPointName(reader);
    return sheet;
}

}  // namespace pelgor
