#include "gsi_import/gsi_import_command.hpp"

#include <string>

#include "core/file_system.hpp"
#include "files/file_names.hpp"
#include "form/pane_text.hpp"
#include "form/working_directory.hpp"

namespace pelgor {

namespace {

using Outcome = GsiImportResult::Outcome;

std::string summaryOf(const GsiImportRequest& request, const GsiImportResult& result) {
    std::string summary = "Ведомость Thdat.txt записана из файла " +
                          request.gsiFile.filename().string() +
                          ", точек хода: " + std::to_string(result.stations) +
                          ". Протокол — в файле " + std::string(GsiProtocolFile);
    if (!result.warnings.empty()) {
        summary += "\nПревышений допусков: " + std::to_string(result.warnings.size());
    }
    return summary;
}

}  // namespace

CommandResult runGsiImport(MainForm& form, GsiImportRequest request,
                           std::vector<std::filesystem::path>* written) {
    Window& window = form.window;
    while (true) {
        GsiImportResult result = importGsiFile(request);
        switch (result.outcome) {
            case Outcome::Refused:
                window.inform(result.message);
                return CommandResult::Stopped;
            case Outcome::SheetExists:
                if (!window.ask(std::string(GsiImportTitle), result.message)) {
                    return CommandResult::Stopped;
                }
                request.replaceSheet = true;
                continue;
            case Outcome::ChooseOrientation: {
                const auto chosen =
                    window.choose(std::string(GsiImportTitle), result.message, result.candidates);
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
                auto route = window.chooseOrdered(std::string(GsiImportTitle), result.message,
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
                PaneText protocol = PaneText::fromText(std::move(result.protocol));
                if (result.warnings.empty()) {
                    window.setPaneLines(Control::Memo3, std::move(protocol));
                    window.inform(summaryOf(request, result));
                } else {
                    std::vector<std::string> details = protocol.lines();
                    window.setPaneLines(Control::Memo3, std::move(protocol));
                    window.showFindings({std::string(GsiImportTitle), summaryOf(request, result),
                                         result.warnings, "Протокол", std::move(details)});
                }
                return CommandResult::Completed;
            }
        }
    }
}

CommandResult importGsiFromWindow(MainForm& form) {
    FileDialogRequest dialog{"Импорт GSI: файл измерений электронного тахеометра",
                             form.session.WorkingDirectory,
                             {{"Файлы GSI", {"*.gsi", "*.GSI"}}, {"Все файлы", {"*"}}}};
    const auto picked = form.window.pickFile(dialog);
    if (!picked) {
        return CommandResult::Completed;  // cancelled: nothing changes
    }
    return importGsiInto(form, *picked);
}

CommandResult importGsiInto(MainForm& form, const std::filesystem::path& gsiFile) {
    if (form.session.WorkingDirectory.empty()) {
        ApplyWorkingDirectory(form, gsiFile.string());
        form.lockWorkingDirectory();
    }
    GsiImportRequest request;
    request.folder = form.session.WorkingDirectory;
    request.gsiFile = gsiFile;
    return runGsiImport(form, request);
}

}  // namespace pelgor
