#pragma once
// An integer that is drawn afresh whenever its stamp changes (a value of the day, say): the
// value lives under `key` + "value", the stamp it was drawn for under `key` + "order". The
// first getValue() after the stamp function returns a new stamp, or after the value was
// deleted, asks `newValue` for the value and stores it with the stamp.
#include <functional>
#include <string>

class OrderIntegerPreference {
public:
    using ValueFunction = std::function<int()>;
    using StampFunction = std::function<std::string()>;

    /// Empty functions are logged as errors; they then count as giving 0 and empty text.
    OrderIntegerPreference(ValueFunction newValue, StampFunction order, std::string key, int defaultValue);

    const ValueFunction newValue;
    const StampFunction order;
    const std::string key;
    const std::string valueKey; // key + "value"
    const std::string orderKey; // key + "order"
    const int defaultValue = 0;

    int getValue() const;
    /// Stores the value and its stamp, then saves once.
    void UpdateValue(int value, const std::string& stamp) const;
};
