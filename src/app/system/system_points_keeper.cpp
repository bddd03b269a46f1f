/*
 * Puts the computed points of a traverse system into Obcat.txt: points that both the record and
 * the catalogue name get new lines, the rest are appended. Control runs from an optional first
 * question through reading the record and the catalogue to matching by name, then to a second
 * question if any point is to be renewed. Up to there everything is worked out in memory, so an
 * answer of No leaves the files as they were. The remaining catalogue text, the point lines and a
 * callback that writes the record then go together to appendPointsToCatalogue.
 */
#include "app/system/system_points_keeper.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "catalogue/points_to_catalogue.hpp"
#include "core/file_system.hpp"
#include "core/number_format.hpp"
#include "core/point_line.hpp"
#include "core/text.hpp"
#include "files/catalogue_check.hpp"
#include "files/file_names.hpp"
#include "network_command/network_files.hpp"
#include "network_command/system_files.hpp"
#include "network_command/system_point_record.hpp"

namespace pelgor {

namespace {

// Limits the list in the question; points moved beyond it are given only as a number.
constexpr std::size_t ShiftsListed = 20;
constexpr const char* NoBreakSpace = "\u00a0";

struct NewPoint {
    std::string name;
    double x = 0;
    double y = 0;
};

// Takes the first three words of a line and ignores what follows. A missing coordinate leaves 0.
NewPoint pointOf(const std::string& line) {
    NewPoint point;
    std::istringstream words(line);
    words >> point.name >> point.x >> point.y;
    return point;
}

std::string firstWord(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    // For a word that runs to the end of the line the second search gives npos, and substr cuts
    // the oversized count to what is left.
    return std::string(line.substr(start, line.find_first_of(" \t", start) - start));
}

struct Shift {
    std::string name;
    double distance = 0;
};

std::string renewalQuestion(std::vector<Shift> shifts, std::size_t appended) {
    // With the largest shift first, the points counted as moved are the leading ones, so the loop
    // below can take them by index.
    std::stable_sort(shifts.begin(), shifts.end(),
                     [](const Shift& a, const Shift& b) { return a.distance > b.distance; });
    // Below half a millimetre the catalogue's figures stay as they are.
    const auto moved = static_cast<std::size_t>(std::count_if(
        shifts.begin(), shifts.end(), [](const Shift& s) { return s.distance >= 0.0005; }));
    std::string text =
        "Пункты системы уже есть в каталоге Obcat.txt: " + std::to_string(shifts.size()) + ". ";
    if (moved == 0) {
        text += "Их координаты не изменились.";
    } else {
        text += "Сдвинулись " + std::to_string(moved) + ", наибольшие сдвиги: ";
        for (std::size_t i = 0; i < moved && i < ShiftsListed; ++i) {
            // No-break spaces keep a name with its shift when the box wraps.
            text += (i == 0 ? "" : ", ") + shifts[i].name + NoBreakSpace +
                    formatFixed(shifts[i].distance, 3) + NoBreakSpace + "м";
        }
        // With 25 points moved, 20 are listed and the other 5 are only counted.
        text += moved > ShiftsListed ? " и еще " + std::to_string(moved - ShiftsListed) + "." : ".";
    }
    text += " Заменить координаты этих пунктов в каталоге";
    if (appended > 0) {
        text += " и дописать новые пункты (" + std::to_string(appended) + ")";
    }
    return text + "?";
}

// The catalogue without the lines of the named points; its first line stays
// unless it is itself a point line.
std::string withoutPoints(const std::string& catalogue,
                          const std::unordered_set<std::string>& names) {
    std::string kept;
    LineCursor lines(catalogue);
    std::string_view line;
    for (bool first = true; lines.next(line); first = false) {
        // A heading stays even if its first word equals a renewed name; later lines are judged by
        // their first word alone.
        if ((first && !isPointLine(line)) || !names.contains(firstWord(line))) {
            kept.append(line).append("\r\n");
        }
    }
    return kept;
}

}  // namespace

CommandResult keepSystemPoints(MainForm& form, const SystemPointsForCatalogue& points) {
    if (!points.question.empty() && !form.window.ask("Точки в каталог", points.question)) {
        return CommandResult::Stopped;
    }
    const auto folder = form.session.WorkingDirectory;
    if (!files::exists(form.file(CatalogueFile))) {
        form.window.inform("В каталоге нет файла  Obcat.txt");
        return CommandResult::Stopped;
    }
    SystemPointRecord record = readSystemPointRecord(folder);
    auto catalogue = readSystemFolder(folder, {});
    if (const auto* refusal = std::get_if<SystemRefusal>(&catalogue)) {
        form.window.inform(refusal->message);
        return CommandResult::Stopped;
    }
    // The recorded points the catalogue holds are renewed; their H,
    // which the system does not compute, is kept.
    std::unordered_set<std::string> renewed;
    // The pointers lead into the catalogue read above, which must stay alive and unchanged until
    // the lines are matched.
    std::unordered_map<std::string, const ControlPoint*> catalogued;
    for (const ControlPoint& point : std::get<TraverseSystem>(catalogue).catalogue) {
        if (record.contains(point.name)) {
            catalogued.emplace(point.name, &point);
        }
    }
    std::vector<std::string> lines = points.lines;
    std::vector<Shift> shifts;
    for (std::string& line : lines) {
        const NewPoint point = pointOf(line);
        // A name the catalogue holds but the record does not is not found here, so its line goes
        // on as a new point.
        const auto found = catalogued.find(point.name);
        if (found != catalogued.end()) {
            const ControlPoint& old = *found->second;
            // The distance in plan: 0.03 in x and 0.04 in y give 0.05.
            shifts.push_back({point.name, std::hypot(point.x - old.x, point.y - old.y)});
            renewed.insert(point.name);
            line = pointLine(point.name, point.x, point.y, old.h);
        }
    }
    // Each shift comes from one line, so the difference counts the new points and cannot fall
    // below zero: 12 lines with 9 shifts leave 3.
    if (!shifts.empty() &&
        !form.window.ask("Точки в каталог",
                         renewalQuestion(shifts, lines.size() - shifts.size()))) {
        return CommandResult::Stopped;
    }
    // The sheets run parallel to the lines. Renewed and new points are both recorded, so the next
    // run finds them all as its own.
    for (std::size_t i = 0; i < lines.size() && i < points.sheets.size(); ++i) {
        record[pointOf(lines[i]).name] = points.sheets[i];
    }
    // The old lines of the renewed points are cut from the text because their new lines are among
    // those handed over; otherwise a name would stand there twice.
    return appendPointsToCatalogue(
        form, {lines, "Пункты системы", NetworkPointsFile},
        withoutPoints(files::readBytes(form.file(CatalogueFile)), renewed), [&] {
            files::writeBytes(form.file(SystemPointRecordFile), systemPointRecordText(record));
        });
}

}  // namespace pelgor
