#include "files/normalization_text.hpp"

#include <algorithm>

#include "core/text.hpp"

namespace pelgor {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c) || c == '-' || c == '_';
}

bool isAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

}  // namespace

bool IsNumberText(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    bool digit = false;
    bool point = false;
    for (char c : text) {
        if (isDigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

bool IsValidPointName(std::string_view text) {
    if (text.empty() || utf8Length(text) > NameFieldBytes) {
        return false;
    }
    for (char c : text) {
        if (isAscii(c) && !isNameCharacter(c)) {
            return false;
        }
    }
    return true;
}

bool CatalogueHoldsName(std::string_view name) {
    return IsValidPointName(firstCharacters(name, NameFieldBytes));
}

std::string invalidNameMessage(std::string_view name) {
    return "Недопустимое имя пункта \"" + std::string(name) +
           "\": в имени не более 8 знаков — буквы, цифры, \"-\" и \"_\"";
}

std::string PadLeftToWidth(std::string_view text, std::size_t width) {
    const std::size_t length = utf8Length(text);
    std::string padded;
    if (length < width) {
        padded.assign(width - length, ' ');
    }
    padded.append(text);
    return padded;
}

std::string RoundToThreeDecimals(std::string_view text) {
    constexpr std::size_t Kept = 3;
    const std::size_t pointAt = text.find('.');
    if (pointAt == std::string_view::npos) {
        return std::string(text);
    }
    std::string_view sign;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
        if (body.front() == '-') {
            sign = "-";
        }
        body.remove_prefix(1);
    }
    const std::size_t bodyPoint = body.find('.');
    const std::string_view fraction = body.substr(bodyPoint + 1);
    if (fraction.size() <= Kept) {
        return std::string(text);
    }
    const std::string_view kept = body.substr(0, bodyPoint + 1 + Kept);
    const std::string_view rest = fraction.substr(Kept);

    const bool restIsZero = rest.find_first_not_of('0') == std::string_view::npos;
    const bool laterDigitsZero = rest.find_first_not_of('0', 1) == std::string_view::npos;
    bool roundUp = false;
    if (restIsZero || rest.front() < '5') {
        roundUp = false;
    } else if (rest.front() > '5' || !laterDigitsZero) {
        roundUp = true;
    } else {
        const int lastKept = kept.back() - '0';
        roundUp = lastKept % 2 == 1;  // an exact half goes to the even digit
    }
    std::string result(sign);
    result += roundUp ? IncrementLastDigit(kept) : std::string(kept);
    return result;
}

std::string IncrementLastDigit(std::string_view text) {
    const std::size_t pointAt = text.find('.');
    std::string digits;
    digits.reserve(text.size() + 1);
    for (char c : text) {
        if (c != '.') {
            digits.push_back(c);
        }
    }
    // Carry from the last digit towards the first.
    bool carry = true;
    for (auto it = digits.rbegin(); it != digits.rend() && carry; ++it) {
        if (*it == '9') {
            *it = '0';
        } else {
            ++*it;
            carry = false;
        }
    }
    if (carry) {
        digits.insert(digits.begin(), '1');
    }
    if (pointAt == std::string_view::npos) {
        // Written as an integer: no leading zeros.
        const std::size_t firstNonZero = digits.find_first_not_of('0');
        digits.erase(0, std::min(firstNonZero, digits.size() - 1));
        return digits;
    }
    const std::size_t decimals = text.size() - pointAt - 1;
    digits.insert(digits.size() - decimals, 1, '.');
    return digits;
}

std::string ReverseWords(std::string_view text) {
    std::string reversed;
    reversed.reserve(text.size());
    appendReversedWords(reversed, text);
    return reversed;
}

void appendReversedWords(std::string& out, std::string_view text) {
    std::size_t end = text.size();
    bool first = true;
    while (true) {
        while (end > 0 && isBlankOrControl(text[end - 1])) {
            --end;
        }
        if (end == 0) {
            return;
        }
        std::size_t begin = end;
        while (begin > 0 && !isBlankOrControl(text[begin - 1])) {
            --begin;
        }
        if (!first) {
            out.push_back(' ');
        }
        out.append(text.substr(begin, end - begin));
        first = false;
        end = begin;
    }
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && characters++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

}  // namespace pelgor
