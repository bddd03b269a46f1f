#include "files/point_lookup.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "core/text_reader.hpp"

namespace pelgor {

std::optional<CataloguePoint> lookUpPoint(const std::filesystem::path& catalogue,
                                          std::string_view name) {
    return CatalogueLookups(catalogue, {name}).find(name);
}

CatalogueLookups::CatalogueLookups(const std::filesystem::path& catalogue,
                                   std::initializer_list<std::string_view> names)
    : CatalogueLookups(files::readBytes(catalogue), catalogue.filename().string(), names) {}

CatalogueLookups::CatalogueLookups(std::string bytes, std::string fileName,
                                   std::initializer_list<std::string_view> names, Layout layout) {
    for (std::string_view name : names) {
        entries_.push_back({std::string(name), std::nullopt});
    }
    if (layout == Layout::Normal) {
        findInNormalLines(bytes, fileName);
        return;
    }
    // Records are read in order until every name has its first match; a
    // single lookup reads the same records the same way, only stopping at
    // its own match.
    std::size_t pending = entries_.size();
    TextReader reader(std::move(bytes), std::move(fileName));
    try {
        reader.skipLine();
        while (pending > 0 && !reader.onlyBlanksLeft()) {
            const std::string_view recordName = trimmed(reader.field(NameFieldBytes));
            CataloguePoint point;
            point.x = reader.number();
            point.y = reader.number();
            point.h = reader.number();
            reader.skipLine();
            for (Entry& entry : entries_) {
                if (!entry.point && entry.name == recordName) {
                    entry.point = point;
                    --pending;
                }
            }
        }
    } catch (const IoError& error) {
        readError_ = error.what();
    }
}

void CatalogueLookups::findInNormalLines(const std::string& bytes, const std::string& fileName) {
    std::size_t pending = entries_.size();
    LineCursor lines(bytes);
    std::string_view line;
    lines.next(line);  // the count line
    while (pending > 0 && lines.next(line)) {
        const std::string_view recordName = trimmed(line.substr(0, NameFieldBytes));
        for (Entry& entry : entries_) {
            if (!entry.point && entry.name == recordName) {
                TextReader reader(std::string(line.substr(std::min(line.size(), NameFieldBytes))),
                                  fileName);
                CataloguePoint point;
                point.x = reader.number();
                point.y = reader.number();
                point.h = reader.number();
                entry.point = point;
                --pending;
            }
        }
    }
}

std::optional<CataloguePoint> CatalogueLookups::find(std::string_view name) const {
    const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                    [name](const Entry& e) { return e.name == name; });
    if (entry == entries_.end()) {
        throw std::logic_error("CatalogueLookups::find: the name was not asked for");
    }
    if (!entry->point && !readError_.empty()) {
        throw IoError(readError_);
    }
    return entry->point;
}

std::string pointNotFoundMessage(std::string_view name) {
    return "Пункт с именем :\"" + std::string(name) +
           "\" в каталоге не найден !!!\nДобавьте пункт в каталог Obcat.txt (поля под каталогом и "
           "кнопка \"Добавить точку в файл obcat.txt\", в pelgor-cli команда add-point) или "
           "исправьте имя в ведомости Thdat.txt";
}

}  // namespace pelgor
