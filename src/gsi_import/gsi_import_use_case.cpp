#include "gsi_import/gsi_import_use_case.hpp"

#include "core/file_kind.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "core/write_plan.hpp"
#include "files/file_names.hpp"
#include "gsi/gsi_import.hpp"
#include "gsi/protocol.hpp"
#include "raw/raw_refusal.hpp"

namespace pelgor {

namespace {

using Outcome = RawImportResult::Outcome;

RawImportResult refused(const RawImportRequest& request, const std::string& why) {
    RawImportResult result;
    result.outcome = Outcome::Refused;
    result.message = "Файл " + request.rawFile.filename().string() + " не импортирован: " + why;
    return result;
}

}  // namespace

RawImportResult importRawFile(const RawImportRequest& request) {
    if (const std::string kind = files::otherKindAt(request.rawFile); !kind.empty()) {
        return refused(request, "это " + kind + ", а не файл измерений");
    }
    if (!files::exists(request.rawFile)) {
        return refused(request, "файл не найден");
    }
    std::string text = files::readBytes(request.rawFile);
    const std::string fileName = request.rawFile.filename().string();
    gsi::RawImport imported;
    try {
        imported = gsi::importRaw(std::move(text), request.orientation, request.limits);
    } catch (const gsi::OrientationChoice& choice) {
        RawImportResult result;
        result.outcome = Outcome::ChooseOrientation;
        result.message = choice.what();
        result.end = choice.end();
        result.candidates = choice.candidates();
        return result;
    } catch (const gsi::RouteChoice& choice) {
        RawImportResult result;
        result.outcome = Outcome::ChooseRoute;
        result.message = "Файл " + fileName + " не импортирован: " + choice.what();
        result.candidates = choice.setups();
        return result;
    } catch (const raw::RawRefusal& refusal) {
        return refused(request, refusal.what());
    }

    const std::filesystem::path sheet = request.folder / SheetFile;
    const bool sheetExists = files::exists(sheet);
    RawImportResult result;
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
    plan.keep(request.rawFile);
    for (const std::string_view kept :
         {CatalogueFile, CatalogueBackupFile, CatalogueScratchFile, SheetScratchFile, ResultFile,
          ListingFile, WordReportFile, ReportHeaderFile}) {
        plan.keep(request.folder / kept);
    }
    // The protocol goes to its file as it is made: at 100,000 setups it is
    // some 100 MB.
    plan.addStreamed(request.folder / GsiProtocolFile, [&](const files::WritePlan::ByteSink& put) {
        gsi::writeProtocol({fileName, formatName(imported.format)}, imported.traverse,
                           request.limits, imported.excesses, put);
    });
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
    result.format = imported.format;
    result.readingsBeforeFirstSetup = imported.traverse.readingsBeforeFirstSetup;
    result.stations = imported.traverse.points.size() - 2;
    return result;
}

}  // namespace pelgor
