// Typed values over the preference store, numbers and dates in one fixed format.
#include "game/persistence/SaveValues.h"

#include <cstdio>
#include <optional>

#include "game/persistence/NumberText.h"
#include "platform/os/CivilTime.h"

namespace persistence {

namespace {

// Turns typed game values into preference entries and back. Numbers that fit the store's own kinds
// go straight through, vectors are split over several keys, and dates and doubles travel as text.
// The two date helpers here are a pair: the parser accepts what the formatter writes for years 1
// to 9999, and the loader falls back to the clock for anything it refuses. Setting a value does
// not flush the store, so the caller has to save it.
std::string FormatGeneralDate(os::Ticks local) {
    const os::CivilTime t = os::CivilFromTicks(local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute,
                  t.second);
    return text;
}

std::optional<os::Ticks> ParseGeneralDate(const std::string& text) {
    os::CivilTime t;
    int consumed = 0;
    // The %n stores how many characters were read and is not counted in the six results. Comparing
    // it with the text's length refuses trailing characters, and an empty text already fails the
    // count.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &t.month, &t.day, &t.year, &t.hour, &t.minute,
                    &t.second, &consumed) != 6 ||
        size_t(consumed) != text.size()) {
        return std::nullopt;
    }
    // Impossible dates (31 February) and times do not survive the round trip.
    const os::CivilTime back = os::CivilFromTicks(os::TicksFromCivil(t));
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || back.day != t.day || back.month != t.month ||
        back.hour != t.hour || back.minute != t.minute || back.second != t.second) {
        return std::nullopt;
    }
    return os::TicksFromCivil(t);
}

}  // namespace

// A vector named "Home" takes the keys HomeX, HomeY and HomeZ. SaveVector2 uses the same X and Y
// keys, so a two- and a three-part vector under one name overwrite each other.
void SaveValues::SaveVector3(const std::string& Name, engine::Vec3 Value) {
    store_.SetFloat(Name + "X", Value.x);
    store_.SetFloat(Name + "Y", Value.y);
    store_.SetFloat(Name + "Z", Value.z);
}

engine::Vec3 SaveValues::LoadVector3(const std::string& Name) const {
    return {store_.GetFloat(Name + "X"), store_.GetFloat(Name + "Y"), store_.GetFloat(Name + "Z")};
}

void SaveValues::SaveVector2(const std::string& Name, engine::Vec2 Value) {
    store_.SetFloat(Name + "X", Value.x);
    store_.SetFloat(Name + "Y", Value.y);
}

engine::Vec2 SaveValues::LoadVector2(const std::string& Name) const {
    return {store_.GetFloat(Name + "X"), store_.GetFloat(Name + "Y")};
}

// Reads the name exactly as given, with no coordinate letter added.
std::string SaveValues::LoadNamewithoutVector2(const std::string& name) const { return store_.GetString(name); }

void SaveValues::SaveDateTime(const std::string& Name, os::Ticks Value) {
    store_.SetString(Name, FormatGeneralDate(Value));
}

os::Ticks SaveValues::LoadDateTime(const std::string& Name) const {
    // A caller cannot tell a missing or unreadable date from one saved just now, so time elapsed
    // since it comes out as about zero.
    return ParseGeneralDate(store_.GetString(Name)).value_or(clock_.LocalNow());
}

void SaveValues::SaveFloat(const std::string& Name, float Value) { store_.SetFloat(Name, Value); }
float SaveValues::LoadFloat(const std::string& Name) const { return store_.GetFloat(Name); }
void SaveValues::SaveString(const std::string& Name, const std::string& Value) { store_.SetString(Name, Value); }
std::string SaveValues::LoadString(const std::string& Name) const { return store_.GetString(Name); }
void SaveValues::SaveInt(const std::string& Name, int32_t Value) { store_.SetInt(Name, Value); }
int32_t SaveValues::LoadInt(const std::string& Name) const { return store_.GetInt(Name); }

// Stored as text because a float would lose digits: 16777217 would come back as 16777216.
void SaveValues::SaveDouble(const std::string& Name, double Value) { store_.SetString(Name, FormatNumberText(Value)); }
double SaveValues::LoadDouble(const std::string& Name) const { return ParseNumberText(store_.GetString(Name)); }

void SaveValues::SaveFlag(const std::string& Name, bool Value) { store_.SetInt(Name, Value ? 1 : 0); }
bool SaveValues::LoadFlag(const std::string& Name, bool absent) const {
    // The key is looked up first because a stored 0 means false, while a missing key must give the
    // caller's default.
    return store_.HasKey(Name) ? store_.GetInt(Name) != 0 : absent;
}

}  // namespace persistence
