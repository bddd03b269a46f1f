#include "files/catalogue_reversal.hpp"

#include "core/large_buffer.hpp"
#include "core/text.hpp"
#include "files/normalization_text.hpp"

namespace pelgor {

ReversedCatalogue reverseCatalogueLines(std::string_view catalogueText) {
    constexpr std::string_view CountIndent = "     ";
    ReversedCatalogue reversed;
    // Reversal only drops blanks: one allocation for a file ended by CR LF.
    reserveLarge(reversed.text, catalogueText.size() + CountIndent.size() + 2);
    LineCursor cursor(catalogueText);
    std::string_view line;
    if (!cursor.next(line)) {
        return reversed;
    }
    reversed.text.append(CountIndent).append(line).append("\r\n");
    while (cursor.next(line)) {
        if (trimmed(line).empty()) {
            continue;
        }
        appendReversedWords(reversed.text, line);
        reversed.text.append("\r\n");
        ++reversed.pointCount;
    }
    return reversed;
}

ReversedPoint readReversedPoint(TextReader& reader) {
    ReversedPoint point;
    point.h = reader.number();
    point.y = reader.number();
    point.x = reader.number();
    point.name = pointName(reader.line());
    return point;
}

}  // namespace pelgor
