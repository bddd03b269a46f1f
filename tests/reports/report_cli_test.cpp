/*
 * Runs the report and word commands on a folder where the example has been written and computed,
 * and checks the exit status, the messages and the files left behind. Each command is a separate
 * run, so what one passes to the next lies in the folder: compute leaves the listing in Thlst.txt,
 * report replaces it with the printable text, and word moves that to Pelgor.txt.doc. Header fields
 * come from options, then from Pelgor_header.txt, then from their initial texts.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_fixture.hpp"
#include "support/cli_run.hpp"

namespace pelgor {
namespace {

using testing::adjustmentSectionBody;
using testing::expectedReport;
using testing::ReportFields;
using testing::TempFolder;

using testing::CliRun;
constexpr auto run = testing::runPelgorCli;

class ReportCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test starts without a
        // computed listing.
        ASSERT_EQ(run({"example", dir, "--yes"}).status, 0);
        ASSERT_EQ(run({"compute", dir}).status, 0);
        // Kept because the report command overwrites the file that its expected lines are taken
        // from.
        listing = folder.read("Thlst.txt");
    }

    TempFolder folder;
    // Members are initialised in the order of declaration, so this has to stay below folder.
    std::string dir = folder.path().string();
    std::string listing;
};

// The compute run in SetUp does not authorize this one, whereas in the window a computation in the
// same session is enough, even with the sample name.
TEST_F(ReportCommands, TheReportNeedsAReviewerOtherThanTheSample) {
    const CliRun refused = run({"report", dir});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.messages, "Необходимо авторизовать проект\n\n");
    EXPECT_EQ(folder.read("Thlst.txt"), listing);
}

TEST_F(ReportCommands, EveryHeaderFieldHasItsOption) {
    ReportFields fields;
    fields.object = " Склад ";
    fields.location = "г. Копейск";
    fields.customer = "АО Заказчик";
    fields.contractor = "ООО Геодезия";
    fields.contract = "№ 1";
    fields.instrumentModel = "Прибор: Sokkia CX-105, s/n";
    // The model takes 32 bytes; a blank on each side makes 34, and one more in front fills the 35.
    // The initial model comes to 40 that way and gets no filling.
    fields.instrumentLabel = "  Прибор: Sokkia CX-105, s/n ";  // right-aligned in 35 bytes
    fields.instrument = "112233";
    fields.coordinateSystem = "СК-63";
    fields.heightSystem = "условная";
    fields.computedBy = "А.А. Сидоров";  // 21 bytes
    fields.computedByBlanks = 29;
    fields.checkedBy = "П.П. Петров";  // 19 bytes
    fields.checkedByBlanks = 31;

    const std::string checkedBy = "--checked-by=" + fields.checkedBy;  // the joined form
    const CliRun report = run({"report",
                               dir,
                               "--object",
                               fields.object,
                               "--location",
                               fields.location,
                               "--customer",
                               fields.customer,
                               "--contractor",
                               fields.contractor,
                               "--contract",
                               fields.contract,
                               "--instrument-model",
                               fields.instrumentModel,
                               "--instrument",
                               fields.instrument,
                               "--coordinate-system",
                               fields.coordinateSystem,
                               "--height-system",
                               fields.heightSystem,
                               "--computed-by",
                               fields.computedBy,
                               checkedBy});
    EXPECT_EQ(report.status, 0);
    EXPECT_EQ(report.messages, "");
    EXPECT_EQ(folder.read("Thlst.txt"), expectedReport(fields, adjustmentSectionBody(listing)));
    EXPECT_FALSE(folder.has("Pelgor_v.txt"));
}

TEST_F(ReportCommands, TheOptionsDefaultToTheFieldsInitialTexts) {
    ReportFields fields;
    fields.checkedBy = "П.П. Петров";
    fields.checkedByBlanks = 31;
    // The reviewer is the one option that cannot be left out here, since its initial text is the
    // sample name that stops the report.
    ASSERT_EQ(run({"report", dir, "--checked-by", fields.checkedBy}).status, 0);
    EXPECT_EQ(folder.read("Thlst.txt"), expectedReport(fields, adjustmentSectionBody(listing)));
}

// The header the window kept in the folder stands where no option is given,
// the reviewer too, so the report needs no --checked-by there.
TEST_F(ReportCommands, FieldsWithoutAnOptionComeFromTheFoldersSavedHeader) {
    // In the second line the first "Прибор" is the key and the rest, with its own colon, is the
    // value. The unknown key in the last line must not make the command fail.
    folder.write("Pelgor_header.txt",
                 "Объект: Склад\r\nПрибор: Прибор: Sokkia CX-105, s/n\r\nПроверил: П.П. "
                 "Петров\r\nНеизвестное поле: x\r\n");
    ReportFields fields;
    fields.object = "Склад";
    fields.instrumentModel = "Прибор: Sokkia CX-105, s/n";
    fields.instrumentLabel = "  Прибор: Sokkia CX-105, s/n ";
    // This one comes from the option; fields found in neither place, such as the location, keep
    // their initial texts.
    fields.customer = "АО Заказчик";
    fields.checkedBy = "П.П. Петров";
    fields.checkedByBlanks = 31;
    const CliRun report = run({"report", dir, "--customer", fields.customer});
    EXPECT_EQ(report.status, 0) << report.messages;
    EXPECT_EQ(folder.read("Thlst.txt"), expectedReport(fields, adjustmentSectionBody(listing)));
}

TEST_F(ReportCommands, WordMovesTheReportOnceThenStops) {
    ASSERT_EQ(run({"report", dir, "--checked-by", "П.П. Петров"}).status, 0);
    const std::string report = folder.read("Thlst.txt");

    const CliRun word = run({"word", dir});
    EXPECT_EQ(word.status, 0);
    EXPECT_EQ(word.messages, "");
    EXPECT_EQ(folder.read("Pelgor.txt.doc"), report);
    EXPECT_FALSE(folder.has("Thlst.txt"));

    const CliRun again = run({"word", dir});
    EXPECT_EQ(again.status, 1);
    // Both texts of the window's boxes are printed, each followed by an empty line.
    EXPECT_EQ(again.messages,
              "В каталоге нет файла  Thlst.txt \n\n"
              "Необходимо выполнить \"ВЫЧИСЛИТЬ в файл Pelgor.txt\"\n\n");
    // The stopped run must leave the document of the first one as it was.
    EXPECT_EQ(folder.read("Pelgor.txt.doc"), report);
}

}  // namespace
}  // namespace pelgor
