#pragma once

#include <vector>

#include "cli/cli_commands.hpp"
#include "reports/report_header_texts.hpp"

namespace pelgor {

// The report header's options, as `report` and `pdf` take them.
std::vector<CliOption> reportHeaderOptions();

// The header a command prints: the form's initial texts, over them what the
// folder's header file keeps, and over that the options given.
ReportHeader reportHeaderOf(const CliContext& context);

// pelgor-cli report DIR [header options]: the printable report over the
// listing of DIR, as the window's button writes it, with that header.
CommandResult printableReportRow(CliContext& context);

}  // namespace pelgor
