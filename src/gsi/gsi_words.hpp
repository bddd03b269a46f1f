#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelgor::gsi {

// One data word of a GSI block. Positions 1–2 hold the word index, 3–6 the
// information characters (the last of them the unit of a measured value),
// 7 the sign, then 8 (GSI-8) or 16 (GSI-16) characters of data.
struct GsiWord {
    int index = 0;     // 11 point name, 21 horizontal circle, 22 zenith angle, ...
    std::string info;  // the four information characters
    char sign = '+';
    std::string data;  // as recorded, padding included
    std::string text;  // the whole word, for messages
};

// One line of a GSI file: a measurement block or a code block (word 41).
struct GsiBlock {
    std::size_t line = 0;  // from 1
    bool wide = false;     // GSI-16: the line starts with '*'
    std::vector<GsiWord> words;

    bool isCodeBlock() const { return !words.empty() && words.front().index == 41; }
    // The first word of this index, or nullptr.
    const GsiWord* find(int index) const;
};

// Splits a GSI file into its blocks. Empty lines (and a byte-order mark) are
// skipped; a line ends at CR LF, LF or CR. Refuses (GsiRefusal), naming the
// line, a line whose words do not have the GSI shape.
std::vector<GsiBlock> readGsiBlocks(std::string_view text);

// The values of a word; each refuses, naming the word and its line, what it
// cannot read (a unit the program does not know, a character that is no
// digit).

// An angle in decimal degrees, from gon (unit 2), decimal degrees (3),
// DDD.MMSSS (4) or mil (5).
double angleDegrees(const GsiWord& word, std::size_t line);

// A length in metres, from mm (unit 0), 1/1000 ft (1), 0.1 mm (6),
// 1/10000 ft (7) or 0.01 mm (8).
double lengthMetres(const GsiWord& word, std::size_t line);

// A point name: the data without its leading padding (zeros or blanks);
// all zeros give "0".
std::string pointName(const GsiWord& word);

// A length written as text in an information word of a code block ("4.5"),
// or, without a decimal point, read by its unit as lengthMetres does.
double lengthFromText(const GsiWord& word, std::size_t line);

}  // namespace pelgor::gsi
