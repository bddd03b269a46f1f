#include "formats/export_table.hpp"

#include <array>

#include "formats/csv_format.hpp"

namespace pelgor {

namespace {

std::string csv(const ExportData& data) {
    return traverseCsv(data.points, data.withControlPoints,
                       data.adjustment ? &*data.adjustment : nullptr);
}

std::string dxf(const ExportData& data) {
    return traverseDxf(data.points, data.ellipses ? &*data.ellipses : nullptr, data.withHeights);
}

}  // namespace

std::span<const ExportFormat> exportFormats() {
    static constexpr std::array formats = {
        ExportFormat{"--csv", CsvFile, &csv},
        ExportFormat{"--dxf", DxfFile, &dxf},
    };
    return formats;
}

}  // namespace pelgor
