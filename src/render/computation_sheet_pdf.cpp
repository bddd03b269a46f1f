/*
 * Turns a computed traverse into a printable document and that document into a PDF. writeSheetPdf
 * runs the whole path: it adjusts the traverse, has sheetDocument gather the table, sketch,
 * heights page and header, and passes them to writeSheetDocumentPdf, which paints into memory
 * before the file layer sees a byte. A refused adjustment or a height sheet that gives no heights
 * does not stop the PDF: the reason travels in the result or on a page of its own.
 */
#include "render/computation_sheet_pdf.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>
#include <string_view>
#include <variant>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "files/file_names.hpp"
#include "files/height_sheet_file.hpp"
#include "render/offscreen_application.hpp"
#include "render/sketch_page.hpp"
#include "traverse_tools/traverse_heights.hpp"

namespace pelgor {

namespace {

// The heights' page from the height sheet beside the folder's sheet, as it
// stands; nothing without one, the reason when it gives no heights.
std::optional<HeightSheetPage> heightPageOf(const std::string& folder,
                                            const ComputedTraverse& computed) {
    if (folder.empty()) {
        return std::nullopt;
    }
    const Traverse& traverse = computed.traverse;
    // Three outcomes come back: a Stop becomes a refusal page, an empty optional means no heights
    // page, and only real legs go on to the computation.
    auto legs = readFolderHeightLegs(folder, traverse, SheetFile);
    if (const auto* stop = std::get_if<Stop>(&legs)) {
        return heightSheetRefusalPage(stop->message);
    }
    const auto& measured = std::get<std::optional<std::vector<LegObservations>>>(legs);
    if (!measured) {
        return std::nullopt;
    }
    const double factor = computed.tolerances.heightFactor;
    auto heights = heightsOfTraverse(traverse, *measured, factor);
    if (const auto* stop = std::get_if<Stop>(&heights)) {
        return heightSheetRefusalPage(stop->message);
    }
    const std::string heightSheet = heightSheetName(SheetFile);
    return heightSheetPage({SheetFile, heightSheet, traverse.pointNames(),
                            &std::get<ClassicHeights>(heights), uncheckedHeightsOf(traverse),
                            factor});
}

}  // namespace

SheetDocument sheetDocument(const ComputedTraverse& computed,
                            const LeastSquaresAdjustment* adjustment, ReportHeaderFields header,
                            const std::string& folder) {
    SheetDocument document;
    // A sample object is no object: the title block then names none.
    const bool hasObject = !header.lines.empty() && !header.lines.front().sample;
    const std::string object = hasObject ? header.lines.front().text : "";
    document.title = SketchTitle{object, todayText()};
    // The title block's lines, one of them wrapped, stand above the drawing.
    const auto titleLines = static_cast<double>(titleBlockLines(document.title, "").size() + 1);
    // The room is needed before either sketch is laid out, as both keep it free. With an object
    // the block has four lines, the empty scale line included, so five steps are reserved; without
    // one, four.
    const double titleRoom = OverlayMargin + titleLines * LegendLineStep;
    const auto sketchOn = [&](PageOrientation orientation) {
        const SketchPageSize page = sketchPageSize(orientation);
        return sketchOf(computed, adjustment,
                        {page.width, page.height, page.unitsPerMillimetre, titleRoom});
    };
    document.sheet = computationSheet(computed, adjustment);
    // The page turned the way that takes the larger round scale; landscape
    // when both take the same.
    document.sketch = sketchOn(PageOrientation::Landscape);
    TraverseSketch upright = sketchOn(PageOrientation::Portrait);
    // The smaller denominator is the larger scale: portrait at 1:1000 beats landscape at 1:2000.
    // The orientation must change together with the sketch, which was laid out for that page size.
    if (upright.scaleDenominator < document.sketch.scaleDenominator) {
        document.sketch = std::move(upright);
        document.sketchOrientation = PageOrientation::Portrait;
    }
    document.heights = heightPageOf(folder, computed);
    // Moved only now, since the object's name was read from the header above.
    document.header = std::move(header);
    return document;
}

void writeSheetDocumentPdf(const SheetDocument& document, const std::filesystem::path& file,
                           files::AtLink atLink) {
    // Must exist before the painting below, which needs fonts, and outlives the writer.
    const OffscreenApplication application;
    QByteArray bytes;
    {
        // The inner block ends the writer and then the buffer it writes to, so the bytes are
        // complete and no longer in use when they are passed on.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Ведомость вычисления координат"));
        writer.setCreator(QStringLiteral("Pelgor"));
        writer.setResolution(600);
        // A failed painting throws before the file layer is called, so an existing file stays as
        // it was.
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
    // Points into `outcome`, which therefore has to live until the document is built; null when
    // the adjustment was refused, and the sketch then goes without it.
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
