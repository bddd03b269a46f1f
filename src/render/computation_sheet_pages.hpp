#pragma once

#include <string>

#include "formats/computation_sheet.hpp"
#include "render/sketch_image_export.hpp"
#include "reports/report_header_fields.hpp"
#include "traverse_tools/sketch_model.hpp"

class QPagedPaintDevice;

namespace pelgor {

// Everything the printed computation sheet shows.
struct SheetDocument {
    ReportHeaderFields header;
    ComputationSheet sheet;
    TraverseSketch sketch;  // laid out on sketchPageSize() at a round scale
    SketchTitle title;
};

// The drawing area of the sketch page in sketch units (pixels at 96 to the
// inch) and how many of them make a millimetre.
struct SketchPageSize {
    double width = 0;
    double height = 0;
    double unitsPerMillimetre = 0;
};
SketchPageSize sketchPageSize();

// Paints the document on A4 landscape pages of a PDF writer or a printer:
// the computation sheet (the table continued with its heads repeated), the
// sketch page and, when the traverse was adjusted, the accuracy page; every
// page numbered "Лист N из M". False when the device cannot be painted on.
bool paintSheetDocument(QPagedPaintDevice& device, const SheetDocument& document);

}  // namespace pelgor
