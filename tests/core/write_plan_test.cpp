#include "core/write_plan.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "core/errors.hpp"
#include "support/temp_folder.hpp"

namespace pelgor {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

class WritePlanTest : public ::testing::Test {
  protected:
    ~WritePlanTest() override { files::failReplacementOf({}); }
    TempFolder folder;
};

// A target that may not be written is found before any output is: the
// outputs before it in the plan are neither replaced nor created.
TEST_F(WritePlanTest, ChecksEveryTargetBeforeWritingAny) {
    folder.write("a.txt", "old a");
    fs::create_directory(folder / "b.txt");
    ::mkfifo((folder / "c.txt").c_str(), 0600);
    for (const char* refused : {"b.txt", "c.txt"}) {
        SCOPED_TRACE(refused);
        files::WritePlan plan;
        plan.add(folder / "a.txt", std::string("new a"));
        plan.add(folder / "new.txt", std::string("new"));
        plan.add(folder / refused, std::string("x"), files::AtLink::Follow);
        EXPECT_THROW(plan.commit(), IoError);
        EXPECT_EQ(folder.read("a.txt"), "old a");
        EXPECT_FALSE(folder.has("new.txt"));
        EXPECT_EQ(testing::temporariesIn(folder.path()), std::vector<std::string>{});
    }
}

// A replacement that fails after others took their places puts the old
// files back, and takes away the files that were not there before.
TEST_F(WritePlanTest, AFailedReplacementRestoresTheOnesBefore) {
    folder.write("a.txt", "old a");
    fs::create_symlink("a.txt", folder / "link.txt");
    folder.write("c.txt", "old c");
    files::failReplacementOf(folder / "c.txt");
    files::WritePlan plan;
    plan.add(folder / "a.txt", std::string("new a"));
    plan.add(folder / "link.txt", std::string("replaces the link"));
    plan.add(folder / "b.txt", std::string("new b"));
    plan.add(folder / "c.txt", std::string("new c"));
    EXPECT_THROW(plan.commit(), IoError);
    EXPECT_EQ(folder.read("a.txt"), "old a");
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_FALSE(folder.has("b.txt"));
    EXPECT_EQ(folder.read("c.txt"), "old c");
    EXPECT_EQ(testing::temporariesIn(folder.path()), std::vector<std::string>{});

    files::failReplacementOf({});
    EXPECT_EQ(plan.commit().size(), 4u);
    EXPECT_EQ(folder.read("a.txt"), "new a");
    EXPECT_FALSE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(folder.read("c.txt"), "new c");
    EXPECT_EQ(testing::temporariesIn(folder.path()), std::vector<std::string>{});
}

// A streamed output goes to its file piece by piece, beside the others;
// a failure of the replacement leaves the old file.
TEST_F(WritePlanTest, AStreamedOutputIsWrittenPieceByPiece) {
    const auto threePieces = [](const files::WritePlan::ByteSink& put) {
        put("first\r\n");
        put("");
        put("second\r\n");
    };
    folder.write("p.txt", "old p");
    files::failReplacementOf(folder / "p.txt");
    files::WritePlan failing;
    failing.addStreamed(folder / "p.txt", threePieces);
    EXPECT_THROW(failing.commit(), IoError);
    EXPECT_EQ(folder.read("p.txt"), "old p");
    EXPECT_EQ(testing::temporariesIn(folder.path()), std::vector<std::string>{});

    files::failReplacementOf({});
    files::WritePlan plan;
    plan.addStreamed(folder / "p.txt", threePieces);
    plan.add(folder / "q.txt", std::string("q"));
    EXPECT_EQ(plan.commit().size(), 2u);
    EXPECT_EQ(folder.read("p.txt"), "first\r\nsecond\r\n");
    EXPECT_EQ(folder.read("q.txt"), "q");
}

// An output reaching a kept input or another output, by whatever name, is a
// clash; a link at a name the program chooses is replaced, so it is none.
TEST_F(WritePlanTest, NamesAnOutputOverAnInputOrAnotherOutput) {
    folder.write("input.gsi", "raw");
    folder.write("Obcat.txt", "catalogue");
    fs::create_symlink("Obcat.txt", folder / "Thdat.txt");
    fs::create_symlink("input.gsi", folder / "Pelgor_gsi.txt");
    fs::create_hard_link(folder / "input.gsi", folder / "Thdat.bak");
    struct Case {
        const char* output;
        files::AtLink atLink;
        bool clash;
    } cases[] = {{"Thdat.txt", files::AtLink::Follow, true},
                 {"Thdat.bak", files::AtLink::Replace, true},
                 {"input.gsi", files::AtLink::Replace, true},
                 {"Pelgor_gsi.txt", files::AtLink::Replace, false},
                 {"Pelgor_gsi.txt", files::AtLink::Output, true},
                 {"other.txt", files::AtLink::Replace, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        files::WritePlan plan;
        plan.keep(folder / "input.gsi");
        plan.keep(folder / "Obcat.txt");
        plan.add(folder / c.output, std::string("x"), c.atLink);
        EXPECT_EQ(plan.clash().has_value(), c.clash);
    }
    files::WritePlan twice;
    twice.add(folder / "Obcat.txt", std::string("1"));
    twice.add(folder / "Thdat.txt", std::string("2"), files::AtLink::Output);
    ASSERT_TRUE(twice.clash());
    EXPECT_THROW(twice.commit(), IoError);
    EXPECT_EQ(folder.read("Obcat.txt"), "catalogue");
}

}  // namespace
}  // namespace pelgor
