// The sim's two walkers of the field tables: the state report, and the set hook for the fields
// a table marks settable.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/persistence/FieldTable.h"

namespace game {

// Adds every field under its report name; a kind's fields go under "catalogue".<kind>.
class FieldReporter {
public:
    explicit FieldReporter(nlohmann::json& out) : out_(out) {}

    template <class T>
    void operator()(const persistence::Field& f, const T& value) {
        nlohmann::json& target = f.group.empty() ? out_ : out_["catalogue"][std::string(f.group)];
        target[std::string(f.reportName())] = value;
    }

private:
    nlohmann::json& out_;
};

// Finds the field named `field` (a report name, or a kind's saved key) and sets it from `value`.
class FieldSetter {
public:
    FieldSetter(std::string_view field, const nlohmann::json& value) : field_(field), value_(value) {}

    template <class T>
    void operator()(const persistence::Field& f, T& target) {
        if (found_ || !Names(f)) return;
        found_ = true;
        group_ = std::string(f.group);
        if (!f.settable) {
            error_ = "set: \"" + std::string(field_) + "\" is reported, not settable";
        } else {
            Assign(target);
        }
    }

    bool found() const { return found_; }
    const std::string& error() const { return error_; }
    // The kind whose record was changed; empty for a plain field.
    const std::string& group() const { return group_; }

private:
    bool Names(const persistence::Field& f) const {
        return f.group.empty() ? f.reportName() == field_ : f.key == field_;
    }
    void Assign(bool& target) {
        if (value_.is_boolean()) {
            target = value_.get<bool>();
        } else {
            error_ = "set: " + std::string(field_) + " needs true or false";
        }
    }
    void Assign(int32_t& target) {
        const double d = value_.is_number() ? value_.get<double>() : std::nan("");
        if (value_.is_number() && d == std::floor(d) && d >= std::numeric_limits<int32_t>::min() &&
            d <= std::numeric_limits<int32_t>::max()) {
            target = int32_t(d);
        } else {
            error_ = "set: " + std::string(field_) + " needs a whole number from -2147483648 to 2147483647";
        }
    }
    template <class T>
    void Assign(T& target) {
        if (value_.is_number()) {
            target = T(value_.get<double>());
        } else {
            error_ = "set: " + std::string(field_) + " needs a numeric \"value\"";
        }
    }

    std::string_view field_;
    const nlohmann::json& value_;
    bool found_ = false;
    std::string error_;
    std::string group_;
};

}  // namespace game
