#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/file_system.hpp"
#include "render/computation_sheet_pages.hpp"
#include "traverse/least_squares.hpp"

namespace pelgor {

// The PDF of the computation sheet of a computed traverse.
inline constexpr std::string_view SheetPdfFile = "Pelgor.pdf";

// The printed sheet of a computed traverse: its table, its sketch at a
// round scale, when given its least-squares adjustment and, when `folder`
// holds a height sheet beside the sheet, the page of its classic heights.
SheetDocument sheetDocument(const ComputedTraverse& computed,
                            const LeastSquaresAdjustment* adjustment, ReportHeaderFields header,
                            const std::string& folder);

// Writes the document as an A4 PDF with its fonts embedded, whole through
// the file layer (`atLink` as the file layer takes it). Throws IoError
// naming the file when it cannot be written.
void writeSheetDocumentPdf(const SheetDocument& document, const std::filesystem::path& file,
                           files::AtLink atLink);

struct SheetPdfRequest {
    ReportHeaderFields header;
    std::string folder;  // the working folder, where a height sheet may stand
    std::filesystem::path file;
    // A file the user named is followed where a link leads and may be a
    // device or a pipe; the program's own name is replaced, never followed.
    bool fileNamedByUser = false;
    // The adjustment's weights; none: those the tolerances imply.
    std::optional<AdjustmentWeights> weights;
};

struct SheetPdfResult {
    std::filesystem::path file;
    // Why the accuracy page is left out, when the traverse cannot be adjusted.
    std::optional<std::string> withoutAccuracy;
};

// Writes the sheet of the traverse as an A4 PDF with its fonts embedded,
// whole through the file layer. Throws IoError naming the file when it cannot be written.
SheetPdfResult writeSheetPdf(const ComputedTraverse& computed, const SheetPdfRequest& request);

}  // namespace pelgor
