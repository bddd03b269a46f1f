#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "form/main_form.hpp"
#include "form/state_window.hpp"
#include "fuzz_property.hpp"

namespace pelgor::fuzz {

// A window without a display: keeps the controls' state, keeps the boxes'
// texts, says no to every question and cancels every dialog and list.
class FuzzWindow : public StateWindow {
  public:
    void inform(const std::string& message) override { lastMessage = message; }
    bool ask(const std::string&, const std::string&) override { return false; }
    void showError(const std::string& message) override { lastMessage = message; }
    void showFindings(const FindingsReport& report) override { lastMessage = report.text; }
    std::optional<std::filesystem::path> pickFile(const FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> pickFolder(const FolderDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<std::string> choose(const std::string&, const std::string&,
                                      const std::vector<std::string>&) override {
        return std::nullopt;
    }

    std::string lastMessage;
};

// One folder for the whole run of a target, emptied before each input, and a
// fresh window with its form for each input.
class FuzzSession {
  public:
    FuzzSession();

    const std::filesystem::path& folder() const { return folder_; }
    void write(std::string_view name, std::string_view bytes) const;
    std::string read(std::string_view name) const;
    bool has(std::string_view name) const;

    FuzzWindow window;
    MainForm form;

  private:
    std::filesystem::path folder_;
};

// Every written file must be UTF-8 with every line ended by CR LF, and hold
// no "nan" or "inf" unless the user typed those letters.
void checkWrittenFile(const FuzzSession& session, std::string_view name, std::string_view input);

// checkWrittenFile for a user's file, unless it still holds what the user
// typed (the command refused it or stopped before rewriting it), possibly
// with its decimal commas already replaced and its byte-order marks dropped.
void checkRewrittenFile(const FuzzSession& session, std::string_view name, std::string_view typed,
                        std::string_view input);

// The input cut in two at the first "\n====\n", for targets that take two
// files; the second part is empty without it.
std::pair<std::string_view, std::string_view> twoFiles(const std::uint8_t* data, std::size_t size);

}  // namespace pelgor::fuzz
