#include "render/computation_sheet_pdf.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>
#include <string_view>
#include <variant>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "render/offscreen_application.hpp"
#include "render/sketch_page.hpp"

namespace pelgor {

SheetDocument sheetDocument(const ComputedTraverse& computed,
                            const LeastSquaresAdjustment* adjustment, ReportHeaderFields header,
                            const std::string& folder) {
    const SketchPageSize page = sketchPageSize();
    SheetDocument document;
    document.sheet = computationSheet(computed, adjustment);
    document.sketch =
        sketchOf(computed, adjustment, {page.width, page.height, page.unitsPerMillimetre});
    const std::string object = header.lines.empty() ? "" : header.lines.front().text;
    document.title = SketchTitle{object, folder, todayText()};
    document.header = std::move(header);
    return document;
}

void writeSheetDocumentPdf(const SheetDocument& document, const std::filesystem::path& file,
                           files::AtLink atLink) {
    const OffscreenApplication application;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Ведомость вычисления координат"));
        writer.setCreator(QStringLiteral("Pelgor"));
        writer.setResolution(600);
        if (!paintSheetDocument(writer, document)) {
            throw IoError("Не удалось записать " + file.string());
        }
    }
    files::writeBytes(
        file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), atLink);
}

SheetPdfResult writeSheetPdf(const ComputedTraverse& computed, const SheetPdfRequest& request) {
    SheetPdfResult result{request.file, std::nullopt};
    const AdjustmentOutcome outcome = adjustByLeastSquares(
        computed.traverse, request.weights.value_or(defaultWeights(computed.tolerances)));
    const auto* adjustment = std::get_if<LeastSquaresAdjustment>(&outcome);
    if (const auto* refusal = std::get_if<AdjustmentRefusal>(&outcome)) {
        result.withoutAccuracy = refusal->message;
    }
    const SheetDocument document =
        sheetDocument(computed, adjustment, request.header, request.folder);

    writeSheetDocumentPdf(document, request.file,
                          request.fileNamedByUser ? files::AtLink::Output : files::AtLink::Replace);
    return result;
}

}  // namespace pelgor
