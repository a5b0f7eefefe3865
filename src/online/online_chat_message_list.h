#pragma once
// The six quick-chat phrases, in their fixed order.
#include <array>
#include <string>

class OnlineChatMessageList {
public:
    OnlineChatMessageList() = delete;

    struct Message {
        std::string text;
    };
    static inline const std::array<Message, 6> messages{
        {{"Hello"}, {"Good luck!"}, {"Nice shoot!"}, {"Good"}, {"Nice"}, {"Well played!"}}};

    /// The phrase at `index` clamped to the table.
    static const std::string& getString(int index);
    /// The index of the first phrase equal to `str` (exact), clamped to the table: 0 for no phrase.
    static int getIndex(const std::string& str);
    /// Whether `str` is one of the phrases, exactly.
    static bool isPhrase(const std::string& str);
};
