#include "game/scene/SimBridge.h"

#include "engine/core/Engine.h"

namespace game {

void ReportState(engine::Engine& engine, Json& out) {
    out["scene"] = engine.activeScene();
}

bool ReportMap(engine::Engine&, Json&, std::string& error) {
    error = "not available yet: the map is not built";
    return false;
}

bool SetField(engine::Engine&, const Json& command, std::string& error) {
    error = "not available yet: no economy to set " + command.value("field", std::string("?"));
    return false;
}

}  // namespace game
