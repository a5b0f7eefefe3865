#pragma once
// The player's combined online record (both match kinds together), stored under
// "PlayerRecords" as JSON of its fields by name; empty text means no record.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class FOnPlayerRecord {
public:
    FOnPlayerRecord() = delete;

    struct Records {
        std::int32_t win = 0;
        std::int32_t draw = 0;
        std::int32_t lose = 0;
        std::int32_t mwin = 0;
        std::int32_t kills = 0;
        std::int32_t headshot = 0;
        std::int32_t best_countdown_score = 0;
        float best_survival_time = 0.0f; // seconds
    };

    static inline const std::string playerRecordsKey = "PlayerRecords";

    /// Builds a fresh record from the statistics and hands it to `updateRecord` at once; returns
    /// the record stored before (none when there is none).
    static std::optional<Records> requestPlayerRecord(const std::function<void(Records)>& updateRecord);
    /// The stored record; none when the text is empty, missing or not a record (logged).
    static std::optional<Records> getPlayerRecord();
    static void saveRecord(const std::optional<Records>& records);
    /// The record the statistics make now.
    static Records freshRecord();
};

void to_json(nlohmann::json& j, const FOnPlayerRecord::Records& v);
void from_json(const nlohmann::json& j, FOnPlayerRecord::Records& v);
