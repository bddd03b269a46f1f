#include "reports/report_header_file.hpp"

#include <gtest/gtest.h>

#include "support/form_fixture.hpp"

namespace pelgor {
namespace {

// "Записать данные авторизации в форму отчета" keeps the header in the
// working folder; a window that chooses that folder later gets it back.
class ReportHeaderInTheFolder : public testing::FormFixture {
  protected:
    ReportHeaderInTheFolder() { chooseFolder(); }
};

TEST_F(ReportHeaderInTheFolder, TheSaveKeepsEveryFieldAndALaterSessionGetsThemBack) {
    const std::pair<Control, std::string> typed[] = {
        {Control::Edit6, "Склад в Копейске"},
        {Control::Edit7, "ул. Ленина, 1"},
        {Control::Edit8, "АО Заказчик"},
        {Control::Edit9, "ООО Геодезия"},
        {Control::Edit10, "Договор № 1"},
        {Control::Label16, "Прибор: Sokkia CX-105, s/n"},
        {Control::Edit11, "123456"},
        {Control::Edit27, "МСК 74-1"},
        {Control::Edit28, "Балтийская"},
        {Control::Edit12, "А.А. Иванов"},
        {Control::Edit13, "Б.Б. Петров: главный"},  // a colon inside a value
    };
    for (const auto& [field, text] : typed) {
        window.setText(field, text);
    }
    EXPECT_EQ(form.click(Control::Button11), CommandResult::Completed);
    const std::string file = folder.read("Pelgor_header.txt");
    EXPECT_EQ(file.rfind("Объект: Склад в Копейске\r\nРасположение объекта: ул. Ленина, 1\r\n", 0),
              0u)
        << file;

    testing::RecordingWindow later;
    MainForm laterForm(later, handlerTable());
    laterForm.FormCreate();
    loadReportHeaderFile(later, folder.path());
    for (const auto& [field, text] : typed) {
        EXPECT_EQ(later.text(field), text) << controlName(field);
    }
}

TEST_F(ReportHeaderInTheFolder, AFileWithStrangeLinesFillsOnlyTheFieldsItNames) {
    const std::string sample = window.text(Control::Edit7);
    folder.write("Pelgor_header.txt",
                 "Объект: Мост\r\nчужая строка\r\nНеизвестно: x\r\nЗаказчик: \xff\xfe\r\n"
                 "Проверил: В.В. Сидоров");
    loadReportHeaderFile(window, folder.path());
    EXPECT_EQ(window.text(Control::Edit6), "Мост");
    EXPECT_EQ(window.text(Control::Edit7), sample);
    EXPECT_NE(window.text(Control::Edit8), "\xff\xfe");
    EXPECT_EQ(window.text(Control::Edit13), "В.В. Сидоров");
    // The line that is not UTF-8 is named, not passed over in silence.
    ASSERT_EQ(window.messages().size(), 1u);
    EXPECT_NE(window.messages()[0].find("Pelgor_header.txt, строка 4"), std::string::npos)
        << window.messages()[0];

    // A line break typed into a field does not split its line.
    window.setText(Control::Edit6, "два\nряда");
    saveReportHeaderFile(window, folder.path());
    EXPECT_EQ(folder.read("Pelgor_header.txt").rfind("Объект: два ряда\r\n", 0), 0u);
}

// A file larger than any header is another kind of file: not read into the
// header (a hundred megabytes would hold the memory), and named.
TEST_F(ReportHeaderInTheFolder, AFileLargerThanAnyHeaderIsNamedAndNotRead) {
    const std::string sample = window.text(Control::Edit6);
    folder.write("Pelgor_header.txt", "Объект: " + std::string(70 * 1024, 'x') + "\r\n");
    loadReportHeaderFile(window, folder.path());
    EXPECT_EQ(window.text(Control::Edit6), sample);
    ASSERT_EQ(window.messages().size(), 1u);
    EXPECT_NE(window.messages()[0].find("Pelgor_header.txt"), std::string::npos);
}

}  // namespace
}  // namespace pelgor
