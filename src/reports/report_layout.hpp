#pragma once

#include <string>
#include <vector>

#include "reports/report_header_texts.hpp"

namespace pelgor {

// The lines of the printable report: the title block with the header fields
// as typed (not trimmed), every listing line after the title of the
// adjustment section, the product footer and the two signature lines.
// Without that title no listing line is taken.
// The first line of every printable report: how a report is told from a
// computation listing in "Thlst.txt".
std::string reportFirstLine();

std::vector<std::string> printableReportLines(const ReportHeader& header,
                                              const std::vector<std::string>& listing);

}  // namespace pelgor
