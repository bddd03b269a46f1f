#pragma once

// Imports GSI texts written in the tests, as the import's steps see them.

#include <string>

#include "gsi/gsi_import.hpp"
#include "gsi/gsi_refusal.hpp"
#include "gsi/gsi_test_file.hpp"

namespace pelgor::testing {

inline gsi::GsiImport imported(const std::string& gsi, const gsi::ChainOptions& options = {}) {
    return gsi::importGsi(gsi, "ход.gsi", options, gsi::GsiLimits{});
}

// The refusal's text; empty when the file imports.
inline std::string refusalOf(const std::string& gsi, const gsi::ChainOptions& options = {}) {
    try {
        imported(gsi, options);
    } catch (const gsi::GsiRefusal& refusal) {
        return refusal.what();
    }
    return "";
}

inline GsiStyle style(bool wide, char angleUnit, char lengthUnit, Marking marking, int sets,
                      bool slope, bool bothFaces = true) {
    GsiStyle style;
    style.wide = wide;
    style.angleUnit = angleUnit;
    style.lengthUnit = lengthUnit;
    style.marking = marking;
    style.sets = sets;
    style.slope = slope;
    style.bothFaces = bothFaces;
    return style;
}

}  // namespace pelgor::testing
