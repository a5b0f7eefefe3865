#pragma once
// Reading the online records from the service's JSON: each public field by its name; a missing
// field keeps its default, a mistyped one throws nlohmann::json::type_error for the caller to log.
#include <nlohmann/json.hpp>

template <class T>
void readOnlineField(const nlohmann::json& j, const char* name, T& out) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a record must be a JSON object", &j);
    auto it = j.find(name);
    if (it != j.end()) it->get_to(out);
}
