#include "files/point_lookup.hpp"

#include <string>

#include "core/file_system.hpp"
#include "core/text.hpp"
#include "core/text_reader.hpp"

namespace pelgor {

std::optional<CataloguePoint> lookUpPoint(const std::filesystem::path& catalogue,
                                          std::string_view name) {
    TextReader reader(files::readBytes(catalogue), catalogue.filename().string());
    reader.skipLine();
    while (!reader.onlyBlanksLeft()) {
        const std::string recordName(trimmed(reader.field(NameFieldBytes)));
        CataloguePoint point;
        point.x = reader.number();
        point.y = reader.number();
        point.h = reader.number();
        reader.skipLine();
        if (recordName == name) {
            return point;
        }
    }
    return std::nullopt;
}

std::string pointNotFoundMessage(std::string_view name) {
    return "Пункт с именем :\"" + std::string(name) + "\" в каталоге не найден !!!";
}

}  // namespace pelgor
