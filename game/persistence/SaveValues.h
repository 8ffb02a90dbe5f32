// The typed value operations of the save scheduler: vectors, date-times, floats, texts,
// integers, number texts and flags under named preference keys.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/os/DeviceClock.h"

namespace persistence {

class SaveValues {
public:
    SaveValues(engine::PreferenceStore& store, const os::DeviceClock& clock) : store_(store), clock_(clock) {}

    // Coordinates as floats under Name + "X", "Y" (and "Z"); an absent coordinate loads as 0.
    void SaveVector3(const std::string& Name, engine::Vec3 Value);
    engine::Vec3 LoadVector3(const std::string& Name) const;
    void SaveVector2(const std::string& Name, engine::Vec2 Value);
    engine::Vec2 LoadVector2(const std::string& Name) const;
    std::string LoadNamewithoutVector2(const std::string& name) const;

    // A local date-time as "MM/dd/yyyy HH:mm:ss" (one fixed format, whole seconds); a text
    // that does not parse, an absent key included, loads as the current local time.
    void SaveDateTime(const std::string& Name, os::Ticks Value);
    os::Ticks LoadDateTime(const std::string& Name) const;

    void SaveFloat(const std::string& Name, float Value);
    float LoadFloat(const std::string& Name) const;
    void SaveString(const std::string& Name, const std::string& Value);
    std::string LoadString(const std::string& Name) const;
    void SaveInt(const std::string& Name, int32_t Value);
    int32_t LoadInt(const std::string& Name) const;

    // Number text; absent or unparsable loads as 0.
    void SaveDouble(const std::string& Name, double Value);
    double LoadDouble(const std::string& Name) const;

    // Integer 1 or 0; any non-zero integer reads as true.
    void SaveFlag(const std::string& Name, bool Value);
    bool LoadFlag(const std::string& Name, bool absent) const;

private:
    engine::PreferenceStore& store_;
    const os::DeviceClock& clock_;
};

}  // namespace persistence
