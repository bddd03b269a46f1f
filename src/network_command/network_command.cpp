#include "network_command/network_command.hpp"

#include "core/text.hpp"
#include "core/write_plan.hpp"
#include "files/file_names.hpp"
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

// A new point's name the result files and the catalogue cannot hold (cut to
// its field, two names could become one), named where the sheet gives it.
std::optional<SystemRefusal> longNewName(const TraverseSystem& system,
                                         const SystemStructure& structure) {
    for (const SystemPoint& point : structure.points) {
        if (point.kind == SystemPointKind::Known || point.name.size() <= NameFieldBytes) {
            continue;
        }
        for (const SystemSheet& sheet : system.sheets) {
            for (const SheetName* name : sheet.traversePoints()) {
                if (name->name == point.name) {
                    return SystemRefusal{
                        "Лист " + sheet.file + ", строка " + std::to_string(name->line) +
                        ": имени " + point.name + " нет в каталоге " + std::string(CatalogueFile) +
                        ", а как имя нового пункта оно длиннее " + std::to_string(NameFieldBytes) +
                        " байт и не поместится в " + std::string(NetworkPointsFile) +
                        " и в каталог. Сократите его"};
                }
            }
        }
    }
    return std::nullopt;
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
    if (auto refusal = longNewName(computation.system, computation.structure)) {
        return *refusal;
    }
    computation.tolerances = request.tolerances;
    auto rigorous = adjustSystem(computation.system, computation.structure, request.weights);
    if (auto* refusal = std::get_if<SystemRefusal>(&rigorous)) {
        return *refusal;
    }
    computation.rigorous = std::move(std::get<SystemAdjustment>(rigorous));
    computation.classic =
        classicNodalMethod(computation.system, computation.structure, request.tolerances);
    compare(computation);
    auto heights = computeNetworkHeights(request.folder, computation.system, computation.structure,
                                         request.weights, request.tolerances);
    if (auto* refusal = std::get_if<SystemRefusal>(&heights)) {
        return *refusal;
    }
    auto& outcome = std::get<NetworkHeightsOutcome>(heights);
    computation.heights = std::move(outcome.heights);
    computation.heightNotice = std::move(outcome.notice);
    return computation;
}

NetworkResult writeNetworkFiles(const NetworkComputation& computation,
                                const NetworkRequest& request) {
    NetworkResult result;
    result.newPoints = newPointsNotice(computation);
    const auto* notApplicable = std::get_if<ClassicNotApplicable>(&computation.classic);
    if (request.results && request.classic && notApplicable) {
        result.notice =
            "Классический метод узловых точек не применяется: " + notApplicable->reason + ". В " +
            std::string(NetworkPointsFile) + " записаны координаты строгого уравнивания";
    }
    if (computation.heightNotice) {
        result.notice =
            (result.notice ? *result.notice + ". " : std::string()) + *computation.heightNotice;
    }
    // Every output checked before any is written; none replaced unless all are.
    files::WritePlan plan;
    plan.keep(request.folder / CatalogueFile);
    for (const std::string& sheet : request.sheets) {
        plan.keep(request.folder / sheet);
    }
    if (request.results) {
        plan.add(request.folder / NetworkPointsFile,
                 [&] { return networkPointsText(computation, request.classic); });
        plan.add(request.folder / NetworkListingFile, [&] { return networkListing(computation); });
    }
    if (request.csv) {
        plan.add(request.folder / NetworkCsvFile, [&] { return networkCsv(computation); });
    }
    if (request.dxf) {
        plan.add(request.folder / NetworkDxfFile, [&] { return networkDxf(computation); });
    }
    if (request.json) {
        plan.add(
            *request.json, [&] { return networkJson(computation); }, files::AtLink::Output);
    }
    result.written = plan.commit();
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
