#include <gtest/gtest.h>

#include <string>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "support/temp_folder.hpp"

namespace pelgor {
namespace {

TEST(FileContent, IsTheSameOnlyForExactlyTheSameBytes) {
    testing::TempFolder folder;
    // Longer than one piece of the comparison, so the pieces are checked too.
    std::string bytes(200000, 'a');
    bytes[150000] = 'b';
    folder.write("f.txt", bytes);

    EXPECT_TRUE(files::hasContent(folder / "f.txt", bytes));
    EXPECT_FALSE(files::hasContent(folder / "f.txt", bytes.substr(0, bytes.size() - 1)));
    EXPECT_FALSE(files::hasContent(folder / "f.txt", bytes + "a"));
    std::string other = bytes;
    other[150000] = 'a';
    EXPECT_FALSE(files::hasContent(folder / "f.txt", other));
    folder.write("empty.txt", "");
    EXPECT_TRUE(files::hasContent(folder / "empty.txt", ""));
    EXPECT_THROW(files::hasContent(folder / "missing.txt", ""), IoError);
}

}  // namespace
}  // namespace pelgor
