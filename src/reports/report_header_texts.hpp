#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "form/window.hpp"

namespace pelgor {

// The fields of the report header, in the order the folder's header file
// lists them.
enum class HeaderItem {
    Object,
    Location,
    Customer,
    Contractor,
    Contract,
    InstrumentModel,
    Instrument,
    CoordinateSystem,
    HeightSystem,
    ComputedBy,
    CheckedBy,
};
inline constexpr std::size_t HeaderItemCount = 11;

// The report header as typed: what the printable report and the computation
// sheet print above the traverse, and who signs them. The window's fields
// hold it; pelgor-cli builds it from the folder and its options.
class ReportHeader {
  public:
    const std::string& operator[](HeaderItem item) const;
    std::string& operator[](HeaderItem item);

  private:
    std::array<std::string, HeaderItemCount> texts_;
};

// Every field, in order.
std::array<HeaderItem, HeaderItemCount> headerItems();

// The name a field is kept under in the folder's header file ("Объект").
std::string_view headerItemName(HeaderItem item);

// The header of a session that has typed nothing: the form's initial texts.
ReportHeader initialReportHeader();

// The header as the form's fields hold it now, and the same put back into them.
ReportHeader reportHeaderOf(const Window& window);
void showReportHeader(Window& window, const ReportHeader& header);

}  // namespace pelgor
