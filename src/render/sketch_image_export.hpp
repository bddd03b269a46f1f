#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "traverse_tools/sketch_model.hpp"

namespace pelgor {

// What the title block of a saved sketch names besides its scale.
struct SketchTitle {
    std::string object;  // from the report header; empty when none was entered
    std::string date;    // dd.mm.yyyy
    std::string heading = "Схема теодолитного хода";
};

// Today's date as the title block writes it.
std::string todayText();

// The title block's lines: the title, the object where there is one, the
// date and the scale of the page at 96 pixels to the inch. The working
// folder is the computer's business, not the paper's: it is never printed.
std::vector<std::string> titleBlockLines(const SketchTitle& title, const TraverseSketch& sketch);

// The same with the scale said as given ("Масштаб 1:5000").
std::vector<std::string> titleBlockLines(const SketchTitle& title, const std::string& scaleLine);

// The sketch as a PNG or SVG file of its page size with its title block,
// drawn in memory and written whole through the file layer (a link at the
// file's name is replaced, never followed). A picture that cannot be drawn
// or written throws IoError with the reason (the system's, for a write),
// leaving the old file, or none.
void writeSketchPng(const std::filesystem::path& file, const TraverseSketch& sketch,
                    const SketchTitle& title);
// The same pictures' bytes, for a file written with others; `file` names the
// picture when it cannot be drawn.
std::string sketchPngBytes(const std::filesystem::path& file, const TraverseSketch& sketch,
                           const SketchTitle& title);
std::string sketchSvgBytes(const std::filesystem::path& file, const TraverseSketch& sketch,
                           const SketchTitle& title);
void writeSketchSvg(const std::filesystem::path& file, const TraverseSketch& sketch,
                    const SketchTitle& title);

// writeSketchPng for a name ending in ".png" (in any case), writeSketchSvg
// for any other.
void writeSketchPicture(const std::filesystem::path& file, const TraverseSketch& sketch,
                        const SketchTitle& title);

}  // namespace pelgor
