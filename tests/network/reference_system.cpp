#include "reference_system.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "network/sheet_text.hpp"

namespace pelgor::testing {

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ReferenceSystemData loadReferenceSystem(const std::string& folder) {
    const std::string root = std::string(PELGOR_NETWORK_DATA) + "/" + folder + "/";
    ReferenceSystemData data;
    data.expected = nlohmann::json::parse(contents(root + "expected.json"));
    std::istringstream catalogue(contents(root + "Obcat.txt"));
    int count = 0;
    catalogue >> count;
    for (int i = 0; i < count; ++i) {
        ControlPoint point;
        catalogue >> point.name >> point.x >> point.y >> point.h;
        data.system.catalogue.push_back(point);
    }
    for (const auto& file : data.expected["sheets"]) {
        auto sheet = systemSheetFromText(contents(root + file.get<std::string>()), file);
        if (auto* refusal = std::get_if<SystemRefusal>(&sheet)) {
            throw std::runtime_error(refusal->message);
        }
        data.system.sheets.push_back(std::move(std::get<SystemSheet>(sheet)));
    }
    return data;
}

}  // namespace pelgor::testing
