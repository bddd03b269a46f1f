#include "form/entry_number.hpp"

#include <locale>
#include <stdexcept>
#include <string>

#include "core/errors.hpp"
#include "core/text.hpp"
#include "core/text_reader.hpp"

namespace pelgor {

char regionalDecimalSeparator() {
    // Read once: the settings of the environment the program started in.
    static const char separator = [] {
        try {
            return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
        } catch (const std::runtime_error&) {
            return '.';  // an environment naming a locale the system lacks
        }
    }();
    return separator;
}

std::optional<double> parseEntryNumber(std::string_view text, char decimalSeparator) {
    std::string number(trimmed(text));
    for (char& c : number) {
        if (c == decimalSeparator) {
            c = '.';
        }
    }
    double value = 0;
    if (!parseFileNumber(number, value)) {
        return std::nullopt;
    }
    return value;
}

double readEntryNumber(const Window& window, Control field, std::string_view caption,
                       std::string_view example) {
    const std::string text = window.text(field);
    if (const auto value = parseEntryNumber(text, regionalDecimalSeparator())) {
        return *value;
    }
    // The surveyor knows a field by the caption beside it, not by its control name.
    throw ConversionError("Ошибка преобразования: текст \"" + text + "\" в поле \"" +
                          std::string(caption) + "\" не является числом\nвведите число, например " +
                          std::string(example));
}

}  // namespace pelgor
