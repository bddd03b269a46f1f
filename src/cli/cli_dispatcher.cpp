#include "cli/cli_dispatcher.hpp"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/console_window.hpp"
#include "commands/handler_table.hpp"
#include "core/program_version.hpp"
#include "files/input_encoding.hpp"
#include "form/entry_number.hpp"
#include "form/main_form.hpp"
#include "form/working_directory.hpp"
#include "output_guard/output_paths.hpp"

namespace pelgor {

namespace {

constexpr std::string_view YesOption = "--yes";

bool isHelp(std::string_view argument) {
    return argument == "--help" || argument == "-h";
}

std::string_view valueWord(OptionKind kind) {
    switch (kind) {
        case OptionKind::Flag:
            return "";
        case OptionKind::File:
            return " ФАЙЛ";
        case OptionKind::Text:
            return " ИМЯ";
        case OptionKind::Value:
        case OptionKind::Number:
            break;
    }
    return " ЗНАЧЕНИЕ";
}

// What an option's value is missing: a number or a file.
std::string_view missingValue(OptionKind kind) {
    return kind == OptionKind::File ? "файла" : kind == OptionKind::Number ? "числа" : "значения";
}

void writeHelp(std::ostream& out) {
    std::size_t nameWidth = 0;
    for (const auto& command : cliCommands()) {
        nameWidth = std::max(nameWidth, command.name.size());
    }
    out << "Использование: pelgor-cli КОМАНДА КАТАЛОГ [параметры]\n"
           "Выполняет команду окна Pelgor над файлами каталога КАТАЛОГ.\n\n"
           "Команды:\n";
    for (const auto& command : cliCommands()) {
        out << "  " << command.name << std::string(nameWidth - command.name.size() + 2, ' ')
            << command.help << '\n';
        if (!command.arguments.empty() || !command.names.empty()) {
            out << "      pelgor-cli " << command.name << " КАТАЛОГ";
            for (const auto& argument : command.arguments) {
                out << ' ' << argument.name;
            }
            if (!command.names.empty()) {
                out << ' ' << command.names << "...";
            }
            out << '\n';
        }
        for (const auto& option : command.options) {
            out << "      " << option.name << valueWord(option.kind) << "  " << option.help << '\n';
        }
    }
    out << "\nОбщие параметры:\n"
           "  --yes      отвечать «Да» на вопросы команды (без него ответ «Нет»)\n"
           "  --help     эта справка\n"
           "  --version  версия программы (pelgor-cli --version)\n\n"
           "Сообщения команды выводятся в поток ошибок. Код завершения: 0 — команда выполнена "
           "до конца; 1 — остановлена (причина в сообщении); 2 — ошибка ввода-вывода или "
           "преобразования, либо нет такого каталога; 64 — неверный вызов.\n";
}

// The folder as the session keeps it: the one the system resolves, its
// links and ".." followed as the system follows them (never as text).
std::string sessionFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const auto resolved = std::filesystem::canonical(folder, error);
    return (error ? std::filesystem::absolute(folder).lexically_normal() : resolved).string();
}

int statusOf(ClickOutcome outcome) {
    switch (outcome) {
        case ClickOutcome::Completed:
            return CliCompleted;
        case ClickOutcome::Stopped:
            return CliStopped;
        case ClickOutcome::Failed:
        case ClickOutcome::NotAvailable:
            break;
    }
    return CliFailed;
}

}  // namespace

int usageError(std::ostream& messages, const std::string& problem) {
    messages << "pelgor-cli: " << problem << "\nСправка: pelgor-cli --help\n";
    return CliUsage;
}

std::variant<CliInvocation, std::string> readCommandLine(
    std::span<const std::string_view> arguments, const std::vector<CliCommand>& commands) {
    if (arguments.empty()) {
        return std::string("не указана команда");
    }
    const auto command = std::find_if(commands.begin(), commands.end(), [&](const CliCommand& c) {
        return c.name == arguments.front();
    });
    if (command == commands.end()) {
        return "неизвестная команда " + std::string(arguments.front());
    }
    CliInvocation invocation;
    invocation.command = &*command;
    bool folderGiven = false;
    std::size_t argumentsGiven = 0;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == YesOption) {
            invocation.answerYes = true;
            continue;
        }
        if (argument.starts_with("--")) {
            const std::size_t equals = argument.find('=');
            const std::string_view name = argument.substr(0, equals);
            const auto& options = command->options;
            const auto option = std::find_if(options.begin(), options.end(),
                                             [name](const CliOption& o) { return o.name == name; });
            if (option == options.end()) {
                return "неизвестный параметр " + std::string(name) + " команды " +
                       std::string(command->name);
            }
            if (option->kind == OptionKind::Flag) {
                if (equals != std::string_view::npos) {
                    return "у параметра " + std::string(name) + " не бывает значения";
                }
                invocation.flags.push_back(option->name);
                continue;
            }
            std::string_view value;
            if (equals != std::string_view::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                return "у параметра " + std::string(name) + " нет " +
                       std::string(missingValue(option->kind));
            }
            switch (option->kind) {
                case OptionKind::Value:
                    // Kept in files and shown in the window, which hold UTF-8 only.
                    if (firstLineNotUtf8(value)) {
                        return "текст \"" + std::string(value) + "\" записан не в кодировке UTF-8";
                    }
                    invocation.texts.emplace_back(option->name, std::string(value));
                    break;
                case OptionKind::Number: {
                    // Read as the window reads its fields: nan, inf and
                    // hexadecimal are no numbers.
                    const auto number = parseEntryNumber(value, regionalDecimalSeparator());
                    if (!number) {
                        return "у параметра " + std::string(name) + " нет числа: \"" +
                               std::string(value) + "\"";
                    }
                    invocation.numbers.emplace_back(option->name, *number);
                    break;
                }
                case OptionKind::File:
                    if (value.empty()) {
                        return "у параметра " + std::string(name) + " нет файла";
                    }
                    invocation.files.emplace_back(option->name, std::filesystem::path(value));
                    break;
                case OptionKind::Text:
                    if (value.empty() || firstLineNotUtf8(value)) {
                        return "у параметра " + std::string(name) + " нет текста в кодировке UTF-8";
                    }
                    invocation.texts.emplace_back(option->name, std::string(value));
                    break;
                case OptionKind::Flag:
                    break;
            }
            continue;
        }
        if (!folderGiven) {
            invocation.folder = std::string(argument);
            folderGiven = true;
        } else if (argumentsGiven < command->arguments.size()) {
            const FieldArgument& expected = command->arguments[argumentsGiven++];
            if (expected.field) {
                invocation.fieldTexts.emplace_back(*expected.field, std::string(argument));
            } else {
                invocation.arguments.emplace_back(argument);
            }
        } else if (!command->names.empty()) {
            invocation.names.emplace_back(argument);
        } else {
            return "лишний аргумент " + std::string(argument);
        }
    }
    if (invocation.folder.empty()) {
        return std::string("не указан каталог");
    }
    if (argumentsGiven < command->arguments.size()) {
        return "не указан аргумент " + std::string(command->arguments[argumentsGiven].name) +
               " команды " + std::string(command->name);
    }
    if (!command->names.empty() && invocation.names.empty()) {
        return "не указан ни один " + std::string(command->names) + " команды " +
               std::string(command->name);
    }
    // The window holds UTF-8 only: a text in another encoding would go into
    // the files as bytes no reader takes.
    for (const auto& [field, text] : invocation.fieldTexts) {
        if (firstLineNotUtf8(text)) {
            return "текст \"" + text + "\" записан не в кодировке UTF-8";
        }
    }
    if (command->needsAnOption && invocation.flags.empty() && invocation.numbers.empty() &&
        invocation.files.empty() && invocation.texts.empty() && invocation.fieldTexts.empty()) {
        std::string names;
        for (const auto& option : command->options) {
            names += (names.empty() ? "" : " или ") + std::string(option.name);
        }
        return "не указан ни один из параметров: " + names;
    }
    return invocation;
}

int runCli(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& messages) {
    if (!arguments.empty() && arguments.front() == "--version") {
        out << versionLine("pelgor-cli");
        return CliCompleted;
    }
    if (std::any_of(arguments.begin(), arguments.end(), isHelp)) {
        writeHelp(out);
        return CliCompleted;
    }
    auto commandLine = readCommandLine(arguments, cliCommands());
    if (const auto* problem = std::get_if<std::string>(&commandLine)) {
        return usageError(messages, *problem);
    }
    const CliInvocation& invocation = std::get<CliInvocation>(commandLine);

    std::error_code error;
    if (!std::filesystem::is_directory(invocation.folder, error)) {
        messages << "Каталог \"" << invocation.folder << "\" не найден\n";
        return CliFailed;
    }
    const std::string folder = sessionFolder(invocation.folder);
    if (const auto clash = outputOverInput(folder, invocation.files, invocation.names)) {
        return usageError(messages, *clash);
    }
    ConsoleWindow window(messages, invocation.answerYes, invocation.has(OpenEndOption));
    MainForm form(window, handlerTable());
    form.FormCreate();
    form.session.WorkingDirectory = folder;
    EnableSessionCommands(form);
    for (const auto& [field, text] : invocation.fieldTexts) {
        window.setText(field, text);
    }
    const CliCommand& command = *invocation.command;
    if (command.button) {
        return statusOf(form.perform(*command.button));
    }
    CliContext context{form, invocation, out};
    return statusOf(form.perform([&] { return command.tool(context); }));
}

}  // namespace pelgor
