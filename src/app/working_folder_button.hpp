#pragma once

#include <string_view>

class QToolButton;

namespace pelgor {

class TfMain;

inline constexpr std::string_view WorkingFolderCaption = "Рабочий каталог…";

// "Рабочий каталог…" at the right end of the status line: a click picks
// another working folder, its menu lists the last ones; either goes on in
// that folder as a new start there would (TfMain::changeWorkingFolder).
QToolButton* addWorkingFolderButton(TfMain& window);

}  // namespace pelgor
