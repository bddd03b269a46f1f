#pragma once

#include <optional>
#include <string>

#include "formats/computation_sheet.hpp"
#include "formats/height_sheet_page.hpp"
#include "formats/sheet_header.hpp"
#include "render/sketch_image_export.hpp"
#include "traverse_tools/sketch_model.hpp"

class QPagedPaintDevice;

namespace pelgor {

enum class PageOrientation { Landscape, Portrait };

// Everything the printed computation sheet shows.
struct SheetDocument {
    ReportHeaderFields header;
    ComputationSheet sheet;
    // Laid out on sketchPageSize(sketchOrientation) at a round scale.
    TraverseSketch sketch;
    PageOrientation sketchOrientation = PageOrientation::Landscape;
    SketchTitle title;
    // With a height sheet beside the sheet: the page of the heights.
    std::optional<HeightSheetPage> heights;
};

// The drawing area of the sketch page in sketch units (pixels at 96 to the
// inch) and how many of them make a millimetre.
struct SketchPageSize {
    double width = 0;
    double height = 0;
    double unitsPerMillimetre = 0;
};
SketchPageSize sketchPageSize(PageOrientation orientation);

// Paints the document on A4 pages of a PDF writer or a printer: the
// computation sheet across the page (the table continued with its heads
// repeated), the sketch page the way `sketchOrientation` turns it and, when
// the traverse was adjusted, the accuracy page across, then the heights'
// page when there is one; every page numbered
// "Лист N из M". A device that cannot turn its page between pages gets the
// sketch page drawn turned on its page, so the paper is the same. False
// when the device cannot be painted on.
bool paintSheetDocument(QPagedPaintDevice& device, const SheetDocument& document);

}  // namespace pelgor
