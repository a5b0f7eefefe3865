/*
 * Fills the emoticon table on the first request and finds entries by a plain search through it.
 */
#include "online/chat_emoticon_list.h"

#include "platform/assets/resources.h"

engine::Ref<engine::Sprite> ChatEmoticonList::Emo::getImage() const {
    return engine::Resources::load<engine::Sprite>(resource);
}

const std::vector<ChatEmoticonList::Emo>& ChatEmoticonList::emos() {
    if (_emos.empty()) {
        for (int k = 1; k <= 10; ++k)
            _emos.push_back({"::emo" + std::to_string(k) + "::", "camxuc " + std::to_string(k)});
    }
    return _emos;
}

// The result points into the shared table, which does not change once filled, so callers may keep
// it.
const ChatEmoticonList::Emo* ChatEmoticonList::getEmoticon(const std::string& key) {
    for (const Emo& e : emos())
        if (e.key == key) return &e;
    return nullptr;
}
