#include "network_command/system_files.hpp"

#include <charconv>
#include <cmath>
#include <set>

#include "core/file_system.hpp"
#include "files/file_names.hpp"
#include "files/input_encoding.hpp"
#include "network/sheet_text.hpp"

namespace pelgor {

namespace {

std::optional<double> numberOf(std::string_view word) {
    std::string text(word);
    for (char& c : text) {
        c = c == ',' ? '.' : c;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t begin = line.find_first_not_of(" \t\r", at);
        if (begin == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(line.find_first_of(" \t\r", begin), line.size());
        result.push_back(line.substr(begin, end - begin));
        at = end;
    }
    return result;
}

std::optional<std::string> utf8Refusal(std::string& bytes, std::string_view file) {
    removeByteOrderMarks(bytes);
    if (const auto line = firstLineNotUtf8(bytes)) {
        return notUtf8Message(file, *line);
    }
    return std::nullopt;
}

// Every point of the catalogue: after the count line, a name and X, Y, H on
// each non-empty line. The first line of a name wins, as in a lookup.
std::variant<std::vector<ControlPoint>, SystemRefusal> readCatalogue(
    const std::filesystem::path& folder) {
    const auto path = folder / CatalogueFile;
    if (!files::exists(path)) {
        return SystemRefusal{"Файл " + std::string(CatalogueFile) + " не найден"};
    }
    std::string bytes = files::readBytes(path);
    if (auto refusal = utf8Refusal(bytes, CatalogueFile)) {
        return SystemRefusal{*refusal};
    }
    std::vector<ControlPoint> points;
    std::set<std::string> seen;
    std::size_t begin = 0;
    int number = 0;
    while (begin <= bytes.size()) {
        std::size_t end = bytes.find('\n', begin);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        const std::string_view line(bytes.data() + begin, end - begin);
        begin = end + 1;
        if (++number == 1) {
            continue;
        }
        const auto parts = words(line);
        if (parts.empty()) {
            continue;
        }
        const auto x = parts.size() == 4 ? numberOf(parts[1]) : std::nullopt;
        const auto y = parts.size() == 4 ? numberOf(parts[2]) : std::nullopt;
        const auto h = parts.size() == 4 ? numberOf(parts[3]) : std::nullopt;
        if (!x || !y || !h) {
            return SystemRefusal{"Файл " + std::string(CatalogueFile) + ", строка " +
                                 std::to_string(number) +
                                 ": ожидается имя пункта и три числа X, Y, H"};
        }
        if (seen.insert(std::string(parts[0])).second) {
            points.push_back({std::string(parts[0]), *x, *y, *h});
        }
    }
    return points;
}

}  // namespace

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
        if (!files::exists(path)) {
            return SystemRefusal{"Лист " + name + " не найден в каталоге"};
        }
        std::string bytes = files::readBytes(path);
        if (auto refusal = utf8Refusal(bytes, name)) {
            return SystemRefusal{*refusal};
        }
        auto sheet = systemSheetFromText(bytes, name);
        if (auto* refusal = std::get_if<SystemRefusal>(&sheet)) {
            return *refusal;
        }
        system.sheets.push_back(std::move(std::get<SystemSheet>(sheet)));
    }
    return system;
}

}  // namespace pelgor
