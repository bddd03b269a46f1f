#include "network_command/system_point_record.hpp"

#include <algorithm>
#include <set>

#include "core/file_system.hpp"
#include "core/text.hpp"

namespace pelgor {

SystemPointRecord readSystemPointRecord(const std::filesystem::path& folder) {
    SystemPointRecord record;
    const auto path = folder / SystemPointRecordFile;
    if (!files::exists(path)) {
        return record;
    }
    const std::string bytes = files::readBytes(path);
    LineCursor cursor(bytes);
    std::string_view line;
    while (cursor.next(line)) {
        const std::size_t tab = line.find('\t');
        const std::string name(trimmed(line.substr(0, tab)));
        if (!name.empty()) {
            record[name] =
                tab == std::string_view::npos ? "" : std::string(trimmed(line.substr(tab + 1)));
        }
    }
    return record;
}

std::string systemPointRecordText(const SystemPointRecord& record) {
    std::string text;
    for (const auto& [name, sheet] : record) {
        text += name + "\t" + sheet + "\r\n";
    }
    return text;
}

void dropRecordedPoints(TraverseSystem& system, const SystemPointRecord& record) {
    if (record.empty()) {
        return;
    }
    std::set<std::string> stations;
    std::map<std::string, int> ends;
    for (const SystemSheet& sheet : system.sheets) {
        for (const auto& station : sheet.stations) {
            stations.insert(station.point.name);
        }
        ++ends[sheet.start.name];
        ++ends[sheet.end.name];
    }
    const auto isNewAgain = [&](const ControlPoint& point) {
        if (!record.contains(point.name)) {
            return false;
        }
        const auto end = ends.find(point.name);
        return stations.contains(point.name) || (end != ends.end() && end->second >= 2);
    };
    std::erase_if(system.catalogue, isNewAgain);
}

}  // namespace pelgor
