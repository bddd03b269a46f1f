#include "network_command/network_command.hpp"

#include "core/file_system.hpp"
#include "network_command/network_drawing.hpp"
#include "network_command/network_files.hpp"
#include "network_command/network_listing.hpp"
#include "network_command/system_files.hpp"

namespace pelgor {

namespace {

// Classic minus rigorous, point by point: both list the nodal points first,
// then each sheet's stations.
void compare(NetworkComputation& computation) {
    if (const auto* classic = std::get_if<ClassicNodalMethod>(&computation.classic)) {
        for (std::size_t i = 0; i < computation.rigorous.points.size(); ++i) {
            auto& point = computation.rigorous.points[i];
            point.dx = classic->points[i].x - point.x;
            point.dy = classic->points[i].y - point.y;
        }
    }
}

}  // namespace

NetworkComputationOutcome computeNetwork(const NetworkRequest& request) {
    auto read = readSystemFolder(request.folder, request.sheets);
    if (auto* refusal = std::get_if<SystemRefusal>(&read)) {
        return *refusal;
    }
    NetworkComputation computation;
    computation.system = std::move(std::get<TraverseSystem>(read));
    auto structure = analyseSystem(computation.system);
    if (auto* refusal = std::get_if<SystemRefusal>(&structure)) {
        return *refusal;
    }
    computation.structure = std::move(std::get<SystemStructure>(structure));
    computation.tolerances = request.tolerances;
    auto rigorous = adjustSystem(computation.system, computation.structure, request.weights);
    if (auto* refusal = std::get_if<SystemRefusal>(&rigorous)) {
        return *refusal;
    }
    computation.rigorous = std::move(std::get<SystemAdjustment>(rigorous));
    computation.classic =
        classicNodalMethod(computation.system, computation.structure, request.tolerances);
    compare(computation);
    return computation;
}

NetworkResult writeNetworkFiles(const NetworkComputation& computation,
                                const NetworkRequest& request) {
    NetworkResult result;
    const auto* notApplicable = std::get_if<ClassicNotApplicable>(&computation.classic);
    if (request.results && request.classic && notApplicable) {
        result.notice =
            "Классический метод узловых точек не применяется: " + notApplicable->reason + ". В " +
            std::string(NetworkPointsFile) + " записаны координаты строгого уравнивания";
    }
    auto write = [&](const std::filesystem::path& path, const std::string& bytes) {
        files::writeBytes(path, bytes);
        result.written.push_back(path);
    };
    if (request.results) {
        write(request.folder / NetworkPointsFile, networkPointsText(computation, request.classic));
        write(request.folder / NetworkListingFile, networkListing(computation));
    }
    if (request.csv) {
        write(request.folder / NetworkCsvFile, networkCsv(computation));
    }
    if (request.dxf) {
        write(request.folder / NetworkDxfFile, networkDxf(computation));
    }
    if (request.json) {
        write(*request.json, networkJson(computation));
    }
    return result;
}

NetworkOutcome adjustNetwork(const NetworkRequest& request) {
    const auto computed = computeNetwork(request);
    if (const auto* refusal = std::get_if<SystemRefusal>(&computed)) {
        return *refusal;
    }
    return writeNetworkFiles(std::get<NetworkComputation>(computed), request);
}

}  // namespace pelgor
