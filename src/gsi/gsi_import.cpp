#include "gsi/gsi_import.hpp"

#include "gsi/field_book.hpp"
#include "gsi/protocol.hpp"
#include "gsi/sheet_from_gsi.hpp"

namespace pelgor::gsi {

GsiImport importGsi(std::string gsiText, std::string_view gsiFileName, const ChainOptions& options,
                    const GsiLimits& limits) {
    GsiImport result;
    {
        const raw::Survey survey = readFieldBook(gsiText);
        std::string().swap(gsiText);
        result.traverse = chainSetups(survey, options);
    }
    result.excesses = limitExcesses(result.traverse, limits);
    result.sheet = sheetText(result.traverse);
    result.protocol = protocolText(gsiFileName, result.traverse, limits, result.excesses);
    return result;
}

}  // namespace pelgor::gsi
