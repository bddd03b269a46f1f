#pragma once

#include <filesystem>
#include <string>

#include "support/pdf_text.hpp"

namespace pelgor::testing {

// What the independent DXF reader (python3 with ezdxf) makes of a file,
// its errors included.
inline std::string dxfReaderOutput(const std::filesystem::path& dxf) {
    return outputOf(std::string("/usr/bin/python3 ") + PELGOR_DXF_READER + " '" + dxf.string() +
                    "' 2>&1");
}

}  // namespace pelgor::testing
