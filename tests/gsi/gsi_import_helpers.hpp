#pragma once

// Imports GSI texts written in the tests, as the import's steps see them.

#include <string>

#include "gsi/gsi_import.hpp"
#include "gsi/gsi_test_file.hpp"
#include "gsi/protocol.hpp"
#include "raw/raw_refusal.hpp"

namespace pelgor::testing {

inline gsi::RawImport imported(const std::string& gsi, const gsi::ChainOptions& options = {}) {
    return gsi::importRaw(gsi, options, gsi::GsiLimits{});
}

// The protocol of an import with the default limits, as one text.
inline std::string protocolOf(const gsi::RawImport& result) {
    return gsi::protocolText({"ход.gsi", formatName(result.format)}, result.traverse,
                             gsi::GsiLimits{}, result.excesses);
}

// The refusal's text; empty when the file imports.
inline std::string refusalOf(const std::string& gsi, const gsi::ChainOptions& options = {}) {
    try {
        imported(gsi, options);
    } catch (const raw::RawRefusal& refusal) {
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
