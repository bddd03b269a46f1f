#pragma once

#include <QString>
#include <filesystem>
#include <optional>

#include "core/command_boundary.hpp"
#include "render/sketch_image_export.hpp"

class QWidget;

namespace pelgor {

// Asks where a picture goes, starting at `suggested` plus the suffix; the
// suffix is added to a name typed without it. None when cancelled.
std::optional<std::filesystem::path> askPictureFile(QWidget* owner, const QString& caption,
                                                    const std::filesystem::path& suggested,
                                                    const QString& filter, const QString& suffix);

// True, after telling the user and setting the status line, when `file` is
// one of the folder's own files (its catalogue, sheet, results, listings…),
// which a picture or a document chosen in a dialog must not replace.
bool refusedOverFolderFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                           const BoundaryMessages& messages, QString& statusLine);

// Writes the sketch with its title block (PNG or SVG by the name) under the
// folder's lock; a failure shows the error box with its reason. The line
// for the status says what became of it.
bool saveSketchPictureAt(const std::filesystem::path& folder, const std::filesystem::path& file,
                         const TraverseSketch& sketch, const SketchTitle& title,
                         const BoundaryMessages& messages, QString& statusLine);

}  // namespace pelgor
