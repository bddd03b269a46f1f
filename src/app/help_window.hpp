#pragma once

#include <string_view>

class QPushButton;
class QWidget;

namespace pelgor {

class TfMain;

// The sections of the user guide each window opens with F1: the heading's
// text as the guide writes it (docs/user-guide.md).
namespace guide_section {
inline constexpr std::string_view MainWindow = "Типичный порядок работы";
inline constexpr std::string_view Sketch = "Схема хода и уравнивание";
inline constexpr std::string_view System = "Системы ходов";
inline constexpr std::string_view GsiImport = "Импорт измерений";
}  // namespace guide_section

// Opens the user guide (docs/user-guide.md, built into the program) in its
// one help window over `parent`, raising it when it is already open, with
// the section `section` at the top (the start of the guide when empty or
// unknown). Its "Закрыть" button and Esc close it.
void showUserGuide(QWidget* parent, std::string_view section = {});

// F1 in `window` opens the guide at `section`.
void addGuideShortcut(QWidget& window, std::string_view section);

// F1 on the main window, and a "?" button beside "Схема хода", open the user
// guide at the main window's section.
QPushButton* addHelpButton(TfMain& window);

}  // namespace pelgor
