#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "form/window.hpp"

class QWidget;

// The modal boxes and dialogs of the main window, each created, shown and
// destroyed within one call. Texts are shown as plain text, never as markup.
namespace pelgor::boxes {

void inform(QWidget* owner, const std::string& message);
bool ask(QWidget* owner, const std::string& title, const std::string& text);
void showError(QWidget* owner, const std::string& message);

std::optional<std::filesystem::path> pickFile(QWidget* owner, const FileDialogRequest& request);
std::optional<std::filesystem::path> pickFolder(QWidget* owner, const FolderDialogRequest& request);

// A list of items under a text; nothing when the user cancels.
std::optional<std::string> choose(QWidget* owner, const std::string& title, const std::string& text,
                                  const std::vector<std::string>& items);

// A filter entry as the Qt file dialog reads it: the caption's words, then the
// patterns separated by blanks in the one pair of brackets the dialog parses
// ("Текстовые файлы (*.txt *.bak)").
QString nameFilter(const FileFilter& filter);

}  // namespace pelgor::boxes
