// The change of the working folder within a run: TfMain::changeWorkingFolder.

#include <filesystem>
#include <system_error>

#include "app/help_texts.hpp"
#include "app/sketch/sketch_window.hpp"
#include "app/system/system_window.hpp"
#include "app/tf_main.hpp"
#include "app/working_folder_button.hpp"
#include "commands/start_path.hpp"
#include "form/form_design.hpp"
#include "form/working_directory.hpp"

namespace pelgor {

namespace {

// A path whose folder part is the folder itself, as ApplyWorkingDirectory
// takes it; a file keeps its own folder.
std::string pathInFolder(const std::string& folderOrFile) {
    std::error_code error;
    if (std::filesystem::is_directory(folderOrFile, error)) {
        return folderOrFile + "/";
    }
    return folderOrFile;
}

// The windows beside the main one show the old folder's traverse and system.
template <typename W>
void closeAll(TfMain& main) {
    for (W* window : main.findChildren<W*>()) {
        window->close();
    }
}

}  // namespace

void TfMain::startAfresh() {
    // The run's values first: a field's change handler then sees no folder.
    form.session = Session{};
    for (const ControlDesign& design : formDesign()) {
        switch (design.kind) {
            case ControlKind::Edit:
            case ControlKind::Label:
                setText(design.control, std::string(design.text));
                break;
            case ControlKind::Memo:
                setPaneLines(design.control, PaneText(initialPaneLines(design.control)));
                setPaneReadOnly(design.control, true);
                break;
            case ControlKind::CheckBox:
                setChecked(design.control, false);
                break;
            case ControlKind::Button:
            case ControlKind::CloseButton:
            case ControlKind::Panel:
                break;
        }
        widget(design.control)->setEnabled(design.enabled);
    }
    setListingLayout(ListingLayout::Listing);
    form.FormCreate();
    knownFolder_.clear();  // the new folder's header is read even when it is the old one
}

void TfMain::changeWorkingFolder(const std::string& folderOrFile) {
    if (runner_->busy() || folderOrFile.empty()) {
        return;
    }
    closeAll<SketchWindow>(*this);
    closeAll<SystemWindow>(*this);
    startAfresh();
    const std::string path = pathInFolder(folderOrFile);
    // The read commands' way of choosing a folder, under its lock; the
    // folder is then remembered and its header read.
    runCommand(std::string(WorkingFolderCaption), [&path](MainForm& form) {
        ApplyWorkingDirectory(form, path);
        return CommandResult::Completed;
    });
    emit workingFolderChanged();
}

void TfMain::openAtStart(const std::filesystem::path& path) {
    runCommand("Открытие " + path.string(),
               [&path](MainForm& form) { return openStartPath(form, path); });
    emit workingFolderChanged();
}

}  // namespace pelgor
