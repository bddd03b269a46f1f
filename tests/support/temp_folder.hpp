#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pelgor::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    void write(std::string_view name, std::string_view bytes) const;
    std::string read(std::string_view name) const;
    bool has(std::string_view name) const;

  private:
    std::filesystem::path path_;
};

// The names of the file layer's temporaries (".NAME.XXXXXXXX.pelgor-tmp")
// left in a folder.
std::vector<std::string> temporariesIn(const std::filesystem::path& folder);

}  // namespace pelgor::testing
