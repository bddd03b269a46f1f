#include "app/start_arguments.hpp"

namespace pelgor {

StartArguments readStartArguments(const std::vector<std::string>& arguments) {
    StartArguments read;
    for (const std::string& argument : arguments) {
        if (argument == "--version") {
            return {StartArguments::Ask::Version, std::nullopt, {}};
        }
        if (argument == "--help" || argument == "-h") {
            return {StartArguments::Ask::Help, std::nullopt, {}};
        }
        if (argument.size() > 1 && argument.front() == '-') {
            read = {StartArguments::Ask::Usage, std::nullopt, "неизвестный параметр " + argument};
        } else if (read.ask == StartArguments::Ask::Window && !read.path) {
            read.path = argument;
        } else if (read.ask == StartArguments::Ask::Window) {
            read = {StartArguments::Ask::Usage, std::nullopt, "лишний аргумент " + argument};
        }
    }
    return read;
}

std::string startHelp() {
    return "Использование: pelgor [ПАПКА-ИЛИ-ФАЙЛ]\n"
           "Открывает окно Pelgor — вычисление теодолитного хода.\n\n"
           "ПАПКА становится рабочим каталогом, как при выборе папки в окне. У ФАЙЛА рабочим "
           "каталогом становится его папка; файл измерений электронного тахеометра (GSI) "
           "импортируется в ведомость Thdat.txt, файлы Obcat.txt и Thdat.txt показываются в "
           "своих окнах.\n\n"
           "  --help     эта справка\n"
           "  --version  версия программы\n\n"
           "Команды окна без окна: pelgor-cli --help\n";
}

}  // namespace pelgor
