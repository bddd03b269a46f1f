#include "cli/cli_dispatcher.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/console_window.hpp"
#include "commands/handler_table.hpp"
#include "core/folder_lock.hpp"
#include "core/main_form.hpp"
#include "core/working_directory.hpp"

namespace pelgor {

namespace {

constexpr std::string_view YesOption = "--yes";

bool isHelp(std::string_view argument) {
    return argument == "--help" || argument == "-h";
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
        if (!command.arguments.empty()) {
            out << "      pelgor-cli " << command.name << " КАТАЛОГ";
            for (const auto& argument : command.arguments) {
                out << ' ' << argument.name;
            }
            out << '\n';
        }
        for (const auto& option : command.fields) {
            out << "      " << option.name << " ЗНАЧЕНИЕ  " << option.help << '\n';
        }
    }
    out << "\nОбщие параметры:\n"
           "  --yes   отвечать «Да» на вопросы команды (без него ответ «Нет»)\n"
           "  --help  эта справка\n\n"
           "Сообщения команды выводятся в поток ошибок. Код завершения: 0 — команда выполнена "
           "до конца; 1 — остановлена (причина в сообщении); 2 — ошибка ввода-вывода или "
           "преобразования, либо нет такого каталога; 64 — неверный вызов.\n";
}

// The folder as the session keeps it: absolute, without a trailing separator.
std::string sessionFolder(const std::filesystem::path& folder) {
    std::string text = std::filesystem::absolute(folder).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

// The folder a tool's arguments name: the first that is neither an option nor
// the value of one; empty when there is none (the tool then says so).
std::string_view toolFolder(std::span<const std::string_view> arguments,
                            const CliCommand& command) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (std::find(command.toolValued.begin(), command.toolValued.end(), argument) !=
            command.toolValued.end()) {
            ++i;
        } else if (!argument.starts_with("--")) {
            return argument;
        }
    }
    return {};
}

// Runs a tool under its folder's lock, as the window's commands run.
int runTool(const CliCommand& command, std::span<const std::string_view> arguments,
            std::ostream& out, std::ostream& messages) {
    const std::filesystem::path folder(toolFolder(arguments, command));
    std::unique_ptr<FolderLock> lock;
    std::error_code error;
    if (!folder.empty() && std::filesystem::is_directory(folder, error)) {
        try {
            lock = std::make_unique<FolderLock>(folder);
        } catch (const FolderBusy& busy) {
            messages << busy.what() << '\n';
            return CliStopped;
        }
    }
    return command.tool(arguments, out, messages);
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
            const auto& fields = command->fields;
            const auto option =
                std::find_if(fields.begin(), fields.end(),
                             [name](const FieldOption& o) { return o.name == name; });
            if (option == fields.end()) {
                return "неизвестный параметр " + std::string(name) + " команды " +
                       std::string(command->name);
            }
            std::string_view value;
            if (equals != std::string_view::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                return "у параметра " + std::string(name) + " нет значения";
            }
            invocation.fieldTexts.emplace_back(option->field, std::string(value));
            continue;
        }
        if (!folderGiven) {
            invocation.folder = std::string(argument);
            folderGiven = true;
        } else if (argumentsGiven < command->arguments.size()) {
            invocation.fieldTexts.emplace_back(command->arguments[argumentsGiven++].field,
                                               std::string(argument));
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
    return invocation;
}

int runCli(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& messages) {
    if (std::any_of(arguments.begin(), arguments.end(), isHelp)) {
        writeHelp(out);
        return CliCompleted;
    }
    // A command that is not a button of the window reads its own arguments.
    for (const auto& command : cliCommands()) {
        if (command.tool != nullptr && !arguments.empty() && command.name == arguments.front()) {
            return runTool(command, arguments.subspan(1), out, messages);
        }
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
    ConsoleWindow window(messages, invocation.answerYes);
    MainForm form(window, handlerTable());
    form.FormCreate();
    form.session.WorkingDirectory = sessionFolder(invocation.folder);
    EnableSessionCommands(form);
    for (const auto& [field, text] : invocation.fieldTexts) {
        window.setText(field, text);
    }
    return statusOf(form.perform(invocation.command->button));
}

}  // namespace pelgor
