#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/help_texts.hpp"

namespace pelgor::testing {
namespace {

// Lines that must stand in a pane's help text exactly, trailing blanks
// included, in this order (other lines may come between them).
struct HelpCase {
    Control pane;
    std::vector<std::string> lines;
};

TEST(HelpTextsTest, EachPaneHoldsItsFixedLinesInOrder) {
    const HelpCase cases[] = {
        {Control::Memo1,
         {"Работает с разрешением экрана 1600х900",
          "Порядок работы:", "1. Подготовка файла с координатами", "исходных пунктов ГГС",
          "-------------------------------", "     2", "All  588240.000 2254100.000 322.500",
          "BazaKZM0 593500.000 2325500.000 215.700", "-------------------------------",
          "ИмяПункта далее через пробел X Y Z", "ИмяПункта писать латиницей.",
          "ИменаПунктов должны быть уникальными.", "НЕ запятая, а точка.",
          "при этом ИмяПункта будет урезано ", "до 8 символов, запятые заменены на точки."}},
        {Control::Memo2,
         {"Без поправок программа ", "обработает данные в ", "плоской прямоугольной СК.",
          "ВНИМАНИЕ!!! если после", "\"Упорядочить\" что-то пойдет", "не так, придется выйти из ",
          "программы и начинать ", "заново.", "mb(сек.) = 60'' x Sqrt(i)", "f(abs) = P/2000,",
          "где 2000=Знам f(отн.)", "f(отн) = 1:2000"}},
        {Control::Memo3,
         {"2.1 Возможные варианты построения схемы хода :",
          "2.2     Исходных пунктов всегда 4. Если ход  замкнутый, в ob.cat могут набираться 2 "
          "или 3 пункта, но ",
          "в  t_h.dat должны указываться 4 имени исходных пунктов. ",
          "Начало хода (отмыкание) - 2 пункта, конец хода (примыкание) - 2 пункта.  ", "         7",
          "      T1    593669.632   2325068.457     0.000",
          "      T7    593288.636   2325148.902     0.000"}},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pane));
        const auto text = initialPaneLines(c.pane);
        auto from = text.begin();
        for (const auto& line : c.lines) {
            from = std::find(from, text.end(), line);
            ASSERT_NE(from, text.end()) << "missing or out of order: \"" << line << "\"";
            ++from;
        }
    }
}

TEST(HelpTextsTest, TheListingHelpDrawsFiveSchemesWithTheirPointLabels) {
    const auto text = initialPaneLines(Control::Memo3);
    const auto count = [&](const std::string& part) {
        return std::count_if(text.begin(), text.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    };
    EXPECT_EQ(count("Вариант "), 5);
    EXPECT_GE(count("(4исх)"), 1);
    EXPECT_GE(count("(3исх)"), 1);
    EXPECT_GE(count("─"), 5);
    EXPECT_GE(count("│"), 5);
}

}  // namespace
}  // namespace pelgor::testing
