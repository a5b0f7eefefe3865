#pragma once
// The ten quick-chat emoticons: keys "::emo1::" to "::emo10::" and their sprites "camxuc 1" to
// "camxuc 10".
#include "platform/assets/sprite.h"
#include "platform/core/ref.h"

#include <string>
#include <vector>

class ChatEmoticonList {
public:
    ChatEmoticonList() = delete;

    struct Emo {
        std::string key;
        std::string resource;
        /// Loads the sprite (every call asks the resources, which keep it for the run).
        engine::Ref<engine::Sprite> getImage() const;
    };

    /// Built on first use and kept for the run.
    static const std::vector<Emo>& emos();
    /// The entry whose key equals `key` exactly; null for none.
    static const Emo* getEmoticon(const std::string& key);

private:
    static inline std::vector<Emo> _emos;
};
