#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelgor::gsi {

// One data word of a GSI block. Positions 1–2 hold the word index, 3–6 the
// information characters (the last of them the unit of a measured value;
// the information words of a code block have none), 7 the sign, then 8
// (GSI-8) or 16 (GSI-16) characters of data. The texts point into the file's
// text.
struct GsiWord {
    int index = 0;          // 11 point name, 21 horizontal circle, 22 zenith angle, ...
    std::string_view info;  // the four information characters
    char sign = '+';
    std::string_view data;  // as recorded, padding included
    std::string_view text;  // the whole word, for messages
};

// A measurement block or a code block (word 41). A line holds one block or
// several written one after another.
struct GsiBlock {
    std::size_t line = 0;  // from 1
    bool wide = false;     // GSI-16: the block starts with '*'
    std::vector<GsiWord> words;

    bool isCodeBlock() const { return !words.empty() && words.front().index == 41; }
    // The first word of this index, or nullptr.
    const GsiWord* find(int index) const;
};

// Hands every block of a GSI file to `take`, in file order, one at a time
// (the words point into `text`). Empty lines (and a byte-order mark) are
// skipped; a line ends at CR LF, LF or CR. A GSI-16 block starts at '*'; a
// GSI-8 block at a word 11 or 41 that follows a block's words on the same
// line. Refuses (raw::RawRefusal), naming the line and quoting the word, a word
// that does not have the GSI shape.
void forEachGsiBlock(std::string_view text, const std::function<void(const GsiBlock&)>& take);

// The blocks of forEachGsiBlock together; they point into `text`.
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

// A length in an information word of a code block, which carries no unit:
// metres when written with a decimal point ("1.550"), else millimetres
// ("1538"), as the firmware that writes the instrument height has it.
double codeBlockLength(const GsiWord& word, std::size_t line);

}  // namespace pelgor::gsi
