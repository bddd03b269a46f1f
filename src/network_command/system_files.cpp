#include "network_command/system_files.hpp"

#include <algorithm>
#include <set>

#include "core/errors.hpp"
#include "core/file_kind.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "core/text_reader.hpp"
#include "files/catalogue_check.hpp"
#include "files/file_names.hpp"
#include "files/input_encoding.hpp"
#include "files/sheet_check.hpp"
#include "network/sheet_text.hpp"
#include "network_command/system_point_record.hpp"
#include "traverse/sheet_layout.hpp"

namespace pelgor {

namespace {

std::optional<std::string> utf8Refusal(std::string& bytes, std::string_view file) {
    removeByteOrderMarks(bytes);
    if (const auto line = firstLineNotUtf8(bytes)) {
        return notUtf8Message(file, *line);
    }
    return std::nullopt;
}

// A file the system cannot read as a file: a folder or a pipe at its name
// is named as such (a pipe is never waited for), a name with nothing at it
// as missing ("`subject` `missing`").
std::optional<SystemRefusal> unreadable(const std::filesystem::path& path,
                                        const std::string& subject, std::string_view missing) {
    if (const std::string kind = files::otherKindAt(path); !kind.empty()) {
        return SystemRefusal{subject + " не прочитан: это " + kind + ", а не файл"};
    }
    if (!files::exists(path)) {
        return SystemRefusal{subject + " " + std::string(missing)};
    }
    return std::nullopt;
}

std::string withoutIoErrorPrefix(std::string_view message) {
    constexpr std::string_view Prefix = "Ошибка ввода-вывода: ";
    return std::string(message.starts_with(Prefix) ? message.substr(Prefix.size()) : message);
}

// A point line as the normalization keeps it: the name cut to its field,
// the numbers rounded to the millimetre.
ControlPoint keptPoint(std::string_view checked) {
    std::vector<std::string_view> words;
    for (std::size_t at = checked.find_first_not_of(' '); at != std::string_view::npos;) {
        const std::size_t end = std::min(checked.find(' ', at), checked.size());
        words.push_back(checked.substr(at, end - at));
        at = checked.find_first_not_of(' ', end);
    }
    ControlPoint point;
    point.name = std::string(cutToBytes(words[0], NameFieldBytes));
    double* values[] = {&point.x, &point.y, &point.h};
    for (std::size_t i = 0; i < 3; ++i) {
        parseFileNumber(words[i + 1], *values[i]);
    }
    return point;
}

// Every point of the catalogue, read with the normalization's checks: the
// first line is the count line unless it is itself a point, every other
// line that is not blank must be a point line. The first line of a name
// wins, as in a lookup.
std::variant<std::vector<ControlPoint>, SystemRefusal> readCatalogue(
    const std::filesystem::path& folder) {
    const auto path = folder / CatalogueFile;
    if (auto refusal = unreadable(path, "Файл " + std::string(CatalogueFile), "не найден")) {
        return *refusal;
    }
    std::string bytes = files::readBytes(path);
    if (auto refusal = utf8Refusal(bytes, CatalogueFile)) {
        return SystemRefusal{*refusal};
    }
    std::vector<ControlPoint> points;
    std::set<std::string> seen;
    LineCursor cursor(bytes);
    std::string_view line;
    std::size_t number = 0;
    std::string checked;
    std::string scratch;
    while (cursor.next(line)) {
        ++number;
        if (trimmed(line).empty() || (number == 1 && !isPointLine(line))) {
            continue;
        }
        checked.clear();
        bool pointLine = false;
        try {
            pointLine = checkLine(checked, line, number, scratch);
        } catch (const IoError& error) {
            // Every fault of the system's files is a refusal that names it.
            return SystemRefusal{withoutIoErrorPrefix(error.what())};
        }
        if (!pointLine) {
            return SystemRefusal{"Файл " + std::string(CatalogueFile) + ". " +
                                 badLineMessage(number, line)};
        }
        ControlPoint point = keptPoint(checked);
        if (seen.insert(point.name).second) {
            points.push_back(std::move(point));
        }
    }
    return points;
}

}  // namespace

std::variant<SystemSheet, SystemRefusal> readSystemSheet(std::string bytes,
                                                         const std::string& name) {
    if (auto refusal = utf8Refusal(bytes, name)) {
        return SystemRefusal{*refusal};
    }
    // Decimal commas read as points, as the sheet's normalization first makes them.
    std::string text = withCrLfLineEnds(bytes);
    std::replace(text.begin(), text.end(), ',', '.');
    auto sheet = systemSheetFromText(text, name);
    if (std::holds_alternative<SystemRefusal>(sheet)) {
        return sheet;
    }
    // The typing errors the sheet's normalization refuses, named alike (the
    // reading above has refused every number that does not read).
    if (const auto layout = systemSheetLayout(text)) {
        if (auto refusal = sheetLineRefusal(text, *layout, name)) {
            return SystemRefusal{*refusal};
        }
    }
    return sheet;
}

std::variant<TraverseSystem, SystemRefusal> readSystemFolder(
    const std::filesystem::path& folder, const std::vector<std::string>& sheets) {
    TraverseSystem system;
    auto catalogue = readCatalogue(folder);
    if (auto* refusal = std::get_if<SystemRefusal>(&catalogue)) {
        return *refusal;
    }
    system.catalogue = std::move(std::get<std::vector<ControlPoint>>(catalogue));
    std::set<std::string> named;
    for (const auto& name : sheets) {
        const std::filesystem::path file(name);
        if (name.empty() || file.has_parent_path() || name == "." || name == "..") {
            return SystemRefusal{"Лист \"" + name + "\" должен быть именем файла в каталоге"};
        }
        if (!named.insert(name).second) {
            return SystemRefusal{"Лист " + name + " назван дважды"};
        }
        const auto path = folder / file;
        if (auto refusal = unreadable(path, "Лист " + name, "не найден в каталоге")) {
            return *refusal;
        }
        auto sheet = readSystemSheet(files::readBytes(path), name);
        if (auto* refusal = std::get_if<SystemRefusal>(&sheet)) {
            return *refusal;
        }
        system.sheets.push_back(std::move(std::get<SystemSheet>(sheet)));
    }
    dropRecordedPoints(system, readSystemPointRecord(folder));
    return system;
}

}  // namespace pelgor
