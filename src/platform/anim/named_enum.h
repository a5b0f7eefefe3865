/*
 * Maps enumeration values to JSON and back by their position in a list of names.
 * ENGINE_NAMED_ENUM_FIELD gives reading and writing the same list, so the two can't drift apart,
 * but the enum must count up from 0 without gaps in the order of the names.
 */
#pragma once
// Authored data names enumeration values ("Loop", "OutQuad"); the integer value is accepted too.
// `names` lists the names in value order, starting at 0.
#include "platform/core/type_registry.h"

#include <initializer_list>
#include <string>

namespace engine::detail {

// `out` is written only on success, so a caller can preset it to the value it wants for absent or
// bad input. Names must match exactly, including case.
inline bool readNamedEnum(const nlohmann::json& j, int& out, std::initializer_list<const char*> names) {
    int count = static_cast<int>(names.size());
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        // Checked before narrowing to int, so a huge number can't wrap into range. With four names
        // 3 is accepted, 4 and -1 are not.
        if (v < 0 || v >= count) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    int i = 0;
    for (const char* n : names) {
        if (s == n) {
            out = i;
            return true;
        }
        ++i;
    }
    return false;
}

// A value outside the list becomes its digits as a string: 7 with two names gives "7", which
// readNamedEnum refuses, as it takes numbers only as JSON integers.
inline std::string namedEnumText(int value, std::initializer_list<const char*> names) {
    int i = 0;
    for (const char* n : names)
        if (i++ == value) return n;
    return std::to_string(value);
}

} // namespace engine::detail

/// Declares FieldTraits for enumeration E read by the listed names.
#define ENGINE_NAMED_ENUM_FIELD(E, ...)                                                                                \
    template <>                                                                                                        \
    struct FieldTraits<E> {                                                                                            \
        static void read(E& v, const nlohmann::json& j, LoadContext& ctx) {                                            \
            int i = 0;                                                                                                 \
            if (detail::readNamedEnum(j, i, {__VA_ARGS__})) v = static_cast<E>(i);                                     \
            else ctx.error("unknown value for " #E ": " + j.dump());                                                   \
        }                                                                                                              \
        static nlohmann::json write(const E& v) { return detail::namedEnumText(static_cast<int>(v), {__VA_ARGS__}); }  \
        static void copy(E& d, const E& s, const CloneContext&) { d = s; }                                             \
    }
