#pragma once

#include <string_view>

namespace pelgor {

// The files of the working directory, by the names the commands use.
inline constexpr std::string_view CatalogueFile = "Obcat.txt";
inline constexpr std::string_view CatalogueBackupFile = "obcat.bak";
inline constexpr std::string_view CatalogueScratchFile = "obv.txt";
inline constexpr std::string_view SheetFile = "Thdat.txt";
inline constexpr std::string_view SheetBackupFile = "Thdat.bak";
inline constexpr std::string_view SheetScratchFile = "Pelgor_v.txt";
inline constexpr std::string_view ResultFile = "Pelgor.txt";
inline constexpr std::string_view ListingFile = "Thlst.txt";
inline constexpr std::string_view WordReportFile = "Pelgor.txt.doc";
// The protocol of a GSI import, written beside the sheet.
inline constexpr std::string_view GsiProtocolFile = "Pelgor_gsi.txt";
// The report header the folder keeps.
inline constexpr std::string_view ReportHeaderFile = "Pelgor_header.txt";

}  // namespace pelgor
