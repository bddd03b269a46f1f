#include "formats/adjustment_json.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace pelgor {

namespace {

// The JSON is written straight into its text, a line per station and per
// observation: a document tree of 100,000 stations would cost several times
// the text's memory.
class JsonText {
  public:
    explicit JsonText(std::size_t reserve) { text_.reserve(reserve); }

    // Shortest text that reads back to the same double; null for what JSON
    // cannot hold (the adjustment never gives it).
    void number(double value) {
        if (!std::isfinite(value)) {
            text_ += "null";
            return;
        }
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        text_.append(buffer, end);
    }

    void string(std::string_view value);

    void key(std::string_view name) {
        string(name);
        text_ += ": ";
    }

    // {"a": 1, "b": 2} with the values written by `value(i)` in turn.
    template <typename Write>
    void object(std::initializer_list<std::string_view> keys, Write value) {
        text_ += '{';
        std::size_t i = 0;
        for (std::string_view name : keys) {
            text_ += i == 0 ? "" : ", ";
            key(name);
            value(i++);
        }
        text_ += '}';
    }

    void raw(std::string_view text) { text_ += text; }

    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

// The length of the well-formed UTF-8 character at the start of `text`, or
// 0 when its bytes do not form one.
std::size_t characterLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = lead < 0x80                   ? 1
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                         : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4
                                                       : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

void JsonText::string(std::string_view value) {
    text_ += '"';
    while (!value.empty()) {
        const char c = value.front();
        const std::size_t length = characterLength(value);
        if (length == 0) {
            text_ += "\\ufffd";  // a byte that is no UTF-8 character
            value.remove_prefix(1);
            continue;
        }
        if (c == '"' || c == '\\') {
            text_ += '\\';
            text_ += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            text_ += escaped;
        } else {
            text_.append(value.substr(0, length));
        }
        value.remove_prefix(length);
    }
    text_ += '"';
}

std::string_view verdictWord(M0Verdict verdict) {
    switch (verdict) {
        case M0Verdict::Above:
            return "above";
        case M0Verdict::Below:
            return "below";
        case M0Verdict::Pass:
            break;
    }
    return "pass";
}

// A list of objects, one a line, written by `item`.
template <typename List, typename Write>
void objectList(JsonText& json, std::string_view name, const List& list, Write item) {
    json.raw(" ");
    json.key(name);
    json.raw("[");
    for (std::size_t i = 0; i < list.size(); ++i) {
        json.raw(i == 0 ? "\n  " : ",\n  ");
        item(list[i]);
    }
    json.raw(list.empty() ? "]" : "\n ]");
}

}  // namespace

std::string adjustmentJson(const LeastSquaresAdjustment& adjustment) {
    JsonText json(256 + 240 * adjustment.stations.size() + 200 * adjustment.legs.size());
    json.raw("{\n ");
    json.key("m0");
    json.number(adjustment.m0);
    json.raw(",\n ");
    json.key("m0_test");
    json.string(verdictWord(adjustment.verdict));
    json.raw(",\n ");
    json.key("dof");
    json.number(AdjustmentDegreesOfFreedom);
    json.raw(",\n ");
    json.key("sigma_angle");
    json.number(adjustment.weights.angle);
    json.raw(",\n ");
    json.key("sigma_distance");
    json.raw("[");
    json.number(adjustment.weights.distanceA);
    json.raw(", ");
    json.number(adjustment.weights.distancePpm);
    json.raw("],\n");
    objectList(json, "stations", adjustment.stations, [&](const AdjustedStation& s) {
        json.object(
            {"name", "x", "y", "mx", "my", "a", "b", "alpha", "dx", "dy"}, [&](std::size_t i) {
                if (i == 0) {
                    json.string(s.name);
                    return;
                }
                const double values[] = {s.x, s.y, s.mx, s.my, s.a, s.b, s.alpha, s.dx, s.dy};
                json.number(values[i - 1]);
            });
    });
    json.raw(",\n");
    objectList(json, "angles", adjustment.angles, [&](const AdjustedAngle& a) {
        json.object({"station", "v", "r", "w"}, [&](std::size_t i) {
            if (i == 0) {
                json.string(a.station);
                return;
            }
            const double values[] = {a.v, a.r, a.w};
            json.number(values[i - 1]);
        });
    });
    json.raw(",\n");
    objectList(json, "legs", adjustment.legs, [&](const AdjustedLeg& l) {
        json.object({"from", "to", "v", "r", "w"}, [&](std::size_t i) {
            if (i < 2) {
                json.string(i == 0 ? l.from : l.to);
                return;
            }
            const double values[] = {l.v, l.r, l.w};
            json.number(values[i - 2]);
        });
    });
    json.raw("\n}\n");
    return json.take();
}

}  // namespace pelgor
