#include "gsi_import/gsi_import_use_case.hpp"

#include "core/file_system.hpp"
#include "files/file_names.hpp"
#include "gsi/gsi_import.hpp"
#include "gsi/gsi_refusal.hpp"

namespace pelgor {

namespace {

using Outcome = GsiImportResult::Outcome;

GsiImportResult refused(const GsiImportRequest& request, const std::string& why) {
    GsiImportResult result;
    result.outcome = Outcome::Refused;
    result.message = "Файл " + request.gsiFile.filename().string() + " не импортирован: " + why;
    return result;
}

}  // namespace

GsiImportResult importGsiFile(const GsiImportRequest& request) {
    if (!files::exists(request.gsiFile)) {
        return refused(request, "файл не найден");
    }
    std::string text = files::readBytes(request.gsiFile);
    const std::string fileName = request.gsiFile.filename().string();
    gsi::GsiImport imported;
    try {
        imported = gsi::importGsi(std::move(text), fileName, request.orientation, request.limits);
    } catch (const gsi::OrientationChoice& choice) {
        GsiImportResult result;
        result.outcome = Outcome::ChooseOrientation;
        result.message = choice.what();
        result.end = choice.end();
        result.candidates = choice.candidates();
        return result;
    } catch (const gsi::RouteChoice& choice) {
        GsiImportResult result;
        result.outcome = Outcome::ChooseRoute;
        result.message = "Файл " + fileName + " не импортирован: " + choice.what();
        result.candidates = choice.setups();
        return result;
    } catch (const gsi::GsiRefusal& refusal) {
        return refused(request, refusal.what());
    }

    const std::filesystem::path sheet = request.folder / SheetFile;
    const bool sheetExists = files::exists(sheet);
    GsiImportResult result;
    if (sheetExists && !request.replaceSheet) {
        result.outcome = Outcome::SheetExists;
        result.message =
            "В каталоге уже есть ведомость Thdat.txt. Сохранить ее в Thdat.bak и "
            "записать вместо нее ведомость из файла " +
            fileName + "?";
        return result;
    }
    files::requireWritable(sheet);
    const std::filesystem::path protocol = request.folder / GsiProtocolFile;
    files::writeBytes(protocol, imported.protocol);
    result.written.push_back(protocol);
    if (sheetExists) {
        const std::filesystem::path backup = request.folder / SheetBackupFile;
        files::copy(sheet, backup);
        result.written.push_back(backup);
    }
    files::writeBytes(sheet, imported.sheet, files::AtLink::Follow);
    result.written.push_back(sheet);

    result.outcome = Outcome::Imported;
    for (const gsi::LimitExcess& excess : imported.excesses) {
        result.warnings.push_back(excess.message());
    }
    result.protocol = std::move(imported.protocol);
    result.stations = imported.traverse.points.size() - 2;
    return result;
}

}  // namespace pelgor
