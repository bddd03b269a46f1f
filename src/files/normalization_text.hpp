#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text helpers of the two normalizations and of the catalogue maintenance.
namespace pelgor {

// A decimal number as a user types it in a catalogue: an optional sign, then
// digits with at most one point and at least one digit ("5.", ".5", "+12").
bool IsNumberText(std::string_view text);

// At most 8 characters; every ASCII byte a Latin letter, a digit, "-" or "_";
// bytes of characters outside ASCII are accepted as they are.
bool IsValidPointName(std::string_view text);

// Whether the catalogue can hold a point of this name, as its check takes a
// name field (cut to 8 characters). The one check of every name that may
// reach the catalogue: its own lines, the names of a sheet, the entries of a
// new sheet, a point added, the stations appended.
bool CatalogueHoldsName(std::string_view name);

// The refusal of a name the catalogue cannot hold, with the rule it breaks.
std::string invalidNameMessage(std::string_view name);

// Blanks in front of the text until it has `width` UTF-8 characters.
std::string PadLeftToWidth(std::string_view text, std::size_t width);

// A number text (one that IsNumberText accepts) with more than three decimals
// rounded to three, halves to even; any other text is returned as received.
std::string RoundToThreeDecimals(std::string_view text);

// Adds one unit in the last place of an unsigned decimal text, keeping its
// decimals ("9.999" gives "10.000"). Works on the digits, so no length of
// text can overflow.
std::string IncrementLastDigit(std::string_view text);

// The words of the text (split at runs of blanks and control characters) in
// reverse order, joined by single blanks.
std::string ReverseWords(std::string_view text);

// ReverseWords appended to `out`, for callers that build a whole file.
void appendReversedWords(std::string& out, std::string_view text);

// At most the first `count` UTF-8 characters of the text.
std::string_view firstCharacters(std::string_view text, std::size_t count);

}  // namespace pelgor
