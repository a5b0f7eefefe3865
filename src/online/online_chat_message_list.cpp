/*
 * Finds phrases by clamped index or by a search for equal text.
 */
#include "online/online_chat_message_list.h"

#include <algorithm>

// Index -3 gives "Hello" and index 9 gives "Well played!".
const std::string& OnlineChatMessageList::getString(int index) {
    const int last = static_cast<int>(messages.size()) - 1;
    return messages[static_cast<size_t>(std::clamp(index, 0, last))].text;
}

int OnlineChatMessageList::getIndex(const std::string& str) {
    for (size_t i = 0; i < messages.size(); ++i)
        if (messages[i].text == str) return static_cast<int>(i);
    // This is also the index of "Hello"; isPhrase tells the two cases apart.
    return 0;
}

bool OnlineChatMessageList::isPhrase(const std::string& str) {
    return std::any_of(messages.begin(), messages.end(), [&](const Message& m) { return m.text == str; });
}
