#include "gsi_import/gsi_import_command.hpp"

#include <string>

#include "core/file_system.hpp"
#include "core/large_buffer.hpp"
#include "files/file_names.hpp"
#include "form/pane_text.hpp"
#include "form/working_directory.hpp"

namespace pelgor {

namespace {

using Outcome = RawImportResult::Outcome;

std::string summaryOf(const RawImportRequest& request, const RawImportResult& result) {
    std::string summary = "Ведомость Thdat.txt записана из файла " +
                          request.rawFile.filename().string() + " (формат " +
                          std::string(formatName(result.format)) +
                          "), точек хода: " + std::to_string(result.stations) +
                          ". Протокол — в файле " + std::string(GsiProtocolFile);
    if (result.readingsBeforeFirstSetup > 0) {
        summary += "\nИзмерений до первой постановки прибора (в ведомость не входят): " +
                   std::to_string(result.readingsBeforeFirstSetup);
    }
    if (!result.warnings.empty()) {
        summary += "\nПревышений допусков: " + std::to_string(result.warnings.size());
    }
    return summary;
}

}  // namespace

CommandResult runRawImport(MainForm& form, RawImportRequest request,
                           std::vector<std::filesystem::path>* written) {
    Window& window = form.window;
    while (true) {
        RawImportResult result = importRawFile(request);
        returnFreedMemory();  // the traverse's pieces, before the protocol is read back
        switch (result.outcome) {
            case Outcome::Refused:
                window.inform(result.message);
                return CommandResult::Stopped;
            case Outcome::SheetExists:
                if (!window.ask(std::string(RawImportTitle), result.message)) {
                    return CommandResult::Stopped;
                }
                request.replaceSheet = true;
                continue;
            case Outcome::ChooseOrientation: {
                const auto chosen =
                    window.choose(std::string(RawImportTitle), result.message, result.candidates);
                if (!chosen) {
                    window.inform(result.message +
                                  (result.end == gsi::OrientationChoice::End::Start
                                       ? " (в pelgor-cli — параметром --start-orientation ИМЯ)"
                                       : " (в pelgor-cli — параметром --end-orientation ИМЯ)"));
                    return CommandResult::Stopped;
                }
                (result.end == gsi::OrientationChoice::End::Start
                     ? request.orientation.startOrientation
                     : request.orientation.endOrientation) = *chosen;
                continue;
            }
            case Outcome::ChooseRoute: {
                auto route = window.chooseOrdered(std::string(RawImportTitle), result.message,
                                                  result.candidates);
                if (!route) {
                    window.inform(result.message +
                                  " (в pelgor-cli — параметром --route ИМЯ,ИМЯ,…)");
                    return CommandResult::Stopped;
                }
                request.orientation.route = std::move(*route);
                continue;
            }
            case Outcome::Imported: {
                if (written) {
                    *written = result.written;
                }
                window.setPaneLines(
                    Control::Memo2,
                    PaneText::fromText(files::readBytes(request.folder / SheetFile)));
                window.setEnabled(Control::Button16, false);
                // Read back once the traverse is let go: the protocol of a
                // long traverse is large.
                PaneText protocol =
                    PaneText::fromText(files::readBytes(request.folder / GsiProtocolFile));
                if (result.warnings.empty()) {
                    window.setPaneLines(Control::Memo3, std::move(protocol));
                    window.inform(summaryOf(request, result));
                } else {
                    std::vector<std::string> details = protocol.lines();
                    window.setPaneLines(Control::Memo3, std::move(protocol));
                    window.showFindings({std::string(RawImportTitle), summaryOf(request, result),
                                         result.warnings, "Протокол", std::move(details)});
                }
                return CommandResult::Completed;
            }
        }
    }
}

CommandResult importMeasurementsFromWindow(MainForm& form) {
    // Every format's files together first, then each format by its name: the
    // import tells the format by the content, whatever the file's name.
    FileDialogRequest dialog{"Импорт измерений: файл электронного тахеометра",
                             form.session.WorkingDirectory,
                             {{"Файлы измерений", {}}}};
    for (const RawFormat format : AllRawFormats) {
        std::vector<std::string> patterns = rawFilePatterns(format);
        auto& all = dialog.filters.front().patterns;
        all.insert(all.end(), patterns.begin(), patterns.end());
        dialog.filters.push_back({std::string(formatName(format)), std::move(patterns)});
    }
    dialog.filters.push_back({"Все файлы", {"*"}});
    const auto picked = form.window.pickFile(dialog);
    if (!picked) {
        return CommandResult::Completed;  // cancelled: nothing changes
    }
    return importRawInto(form, *picked);
}

CommandResult importRawInto(MainForm& form, const std::filesystem::path& rawFile) {
    if (form.session.WorkingDirectory.empty()) {
        ApplyWorkingDirectory(form, rawFile.string());
        form.lockWorkingDirectory();
    }
    RawImportRequest request;
    request.folder = form.session.WorkingDirectory;
    request.rawFile = rawFile;
    return runRawImport(form, request);
}

}  // namespace pelgor
