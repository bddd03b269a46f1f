#include "fuzz_session.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "commands/handler_table.hpp"
#include "files/input_encoding.hpp"
#include "form/working_directory.hpp"

namespace pelgor::fuzz {

namespace {

// One folder per process, so parallel jobs do not share files.
const std::filesystem::path& runFolder() {
    static const std::filesystem::path folder = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("pelgor-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(runFolder(), ignored);
        });
        return path;
    }();
    return folder;
}

bool containsLetters(std::string_view text, std::string_view letters) {
    return std::search(text.begin(), text.end(), letters.begin(), letters.end(),
                       [](char a, char b) { return (a | 0x20) == b; }) != text.end();
}

}  // namespace

FuzzSession::FuzzSession() : form(window, handlerTable()), folder_(runFolder()) {
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        std::filesystem::remove_all(entry.path());
    }
    form.FormCreate();
    form.session.WorkingDirectory = folder_.string();
    EnableSessionCommands(form);
}

void FuzzSession::write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(folder_ / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string FuzzSession::read(std::string_view name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool FuzzSession::has(std::string_view name) const {
    return std::filesystem::exists(folder_ / name);
}

void checkWrittenFile(const FuzzSession& session, std::string_view name, std::string_view input) {
    if (!session.has(name)) {
        return;
    }
    const std::string bytes = session.read(name);
    if (firstLineNotUtf8(bytes)) {
        broken("the written file is not UTF-8", name);
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool lone = bytes[i] == '\r' ? i + 1 == bytes.size() || bytes[i + 1] != '\n'
                                           : bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
        if (lone) {
            broken("a line of the written file does not end with CR LF", name);
        }
    }
    // The letters as the user sees them: the invisible U+FEFF the
    // normalizations drop may stand between them.
    std::string seen(input);
    removeByteOrderMarks(seen);
    for (std::string_view word : {std::string_view("nan"), std::string_view("inf")}) {
        if (containsLetters(bytes, word) && !containsLetters(seen, word)) {
            broken("the written file holds a number that is not finite", name);
        }
    }
}

void checkRewrittenFile(const FuzzSession& session, std::string_view name, std::string_view typed,
                        std::string_view input) {
    const std::string bytes = session.read(name);
    std::string points(typed);
    std::replace(points.begin(), points.end(), ',', '.');
    std::string unmarked = points;
    removeByteOrderMarks(unmarked);
    if (bytes != typed && bytes != points && bytes != unmarked) {
        checkWrittenFile(session, name, input);
    }
}

std::pair<std::string_view, std::string_view> twoFiles(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view Separator = "\n====\n";
    const auto cut = all.find(Separator);
    if (cut == std::string_view::npos) {
        return {all, {}};
    }
    return {all.substr(0, cut), all.substr(cut + Separator.size())};
}

}  // namespace pelgor::fuzz
