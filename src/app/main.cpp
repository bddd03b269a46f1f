#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/application_setup.hpp"
#include "app/project_memory.hpp"
#include "app/start_arguments.hpp"
#include "app/tf_main.hpp"
#include "core/program_version.hpp"

namespace {

std::vector<std::string> argumentsOf(const QStringList& arguments) {
    std::vector<std::string> read;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        read.push_back(arguments[i].toStdString());
    }
    return read;
}

}  // namespace

int main(int argc, char* argv[]) {
    using Ask = pelgor::StartArguments::Ask;
    // Answered before the window system is reached, so that they need no display.
    const auto asked = pelgor::readStartArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (asked.ask == Ask::Version || asked.ask == Ask::Help) {
        std::cout << (asked.ask == Ask::Version ? pelgor::versionLine("pelgor")
                                                : pelgor::startHelp());
        return 0;
    }
    QApplication application(argc, argv);
    // Read again without the options Qt has taken (-platform, -style, ...).
    const auto start = pelgor::readStartArguments(argumentsOf(QApplication::arguments()));
    if (start.ask == Ask::Usage) {
        std::cerr << "pelgor: " << start.problem << "\nСправка: pelgor --help\n";
        return 64;
    }
    // Named from the folder the program starts in, before the pickers' folder is entered.
    const auto startPath =
        start.path ? std::optional(std::filesystem::absolute(*start.path)) : std::nullopt;
    pelgor::setUpApplication(application);
    pelgor::enterLastWorkingFolder();
    pelgor::TfMain fMain;
    fMain.show();
    if (startPath) {
        // Once the window is shown, so that its boxes stand over it.
        QTimer::singleShot(0, &fMain, [&fMain, path = *startPath] { fMain.openAtStart(path); });
    }
    return QApplication::exec();
}
