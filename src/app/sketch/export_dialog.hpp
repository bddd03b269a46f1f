#pragma once

#include <filesystem>
#include <optional>

#include "compute/export_command.hpp"

class QWidget;

namespace pelgor {

// "Экспорт…" of the sketch window asks which exchange files of the export
// table to write into `folder`, whether the CSV holds the control points too
// and whether the stations are the least-squares ones with their accuracies
// and ellipses. Nothing when the user cancels.
std::optional<ExportRequest> askExportRequest(QWidget* parent, const std::filesystem::path& folder);

}  // namespace pelgor
