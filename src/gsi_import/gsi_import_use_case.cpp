#include "gsi_import/gsi_import_use_case.hpp"

#include "core/file_kind.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "core/write_plan.hpp"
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
    if (const std::string kind = files::otherKindAt(request.gsiFile); !kind.empty()) {
        return refused(request, "это " + kind + ", а не файл измерений");
    }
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
    // The protocol, the backup and the sheet are written together or not at
    // all, never over the measurements read or the folder's other files.
    files::WritePlan plan;
    plan.keep(request.gsiFile);
    for (const std::string_view kept :
         {CatalogueFile, CatalogueBackupFile, CatalogueScratchFile, SheetScratchFile, ResultFile,
          ListingFile, WordReportFile, ReportHeaderFile}) {
        plan.keep(request.folder / kept);
    }
    plan.addView(request.folder / GsiProtocolFile, imported.protocol);
    if (sheetExists) {
        plan.addCopy(sheet, request.folder / SheetBackupFile);
    }
    plan.add(sheet, std::move(imported.sheet), files::AtLink::Follow);
    if (const auto clash = plan.clash()) {
        return refused(request, *clash);
    }
    result.written = plan.commit();
    result.outcome = Outcome::Imported;
    for (const gsi::LimitExcess& excess : imported.excesses) {
        result.warnings.push_back(excess.message());
    }
    result.protocol = std::move(imported.protocol);
    result.stations = imported.traverse.points.size() - 2;
    return result;
}

}  // namespace pelgor
