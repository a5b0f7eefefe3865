/*
 * Writes a label's text, or adds to the number in it; the label itself is the only store of that
 * number.
 */
#include "foundation/interface/change_text.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <charconv>
#include <cstdint>

void ChangeText::changeText(std::string str) {
    if (text) text->setText(str);
}

void ChangeText::addValue(int add) {
    if (!text) return;
    const std::string& s = text->text;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text has to parse: "-12" does, while "12a", " 12", "+12" and "3000000000" (beyond
    // 32 bits) do not.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
        engine::Log::warning("ChangeText on '" + gameObject()->name() + "': \"" + s +
                             "\" is not a whole number; taken as 0");
        // Needed because parsing "12a" has already put 12 into value.
        value = 0;
    }
    // Wraps like the 32-bit sum it stands for, without overflowing in C++.
    int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(add));
    text->setText(std::to_string(sum));
}

void ChangeText::reflect(engine::TypeBuilder<ChangeText>& t) {
    t.field("text", &ChangeText::text);
    t.method("changeText", &ChangeText::changeText);
    t.method("addValue", &ChangeText::addValue);
}
