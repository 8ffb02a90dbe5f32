// What `voltmere sim` can read and set in the running game, in the game's own names.
// Each subsystem contributes its part; absent managers (not in the scene, or not built
// yet) contribute nothing.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace game {

using Json = nlohmann::json;

// Adds every field of the `state` answer the game can report.
void ReportState(engine::Engine& engine, Json& out);

// The `map` answer's fields (buildable, free, areas, obstacles, buildings by tile).
// False with a message when the map is not there.
bool ReportMap(engine::Engine& engine, Json& out, std::string& error);

// The `set` test hook: every field the tables mark settable, or unlockedTech with an index.
// False with a message for anything else or a bad value.
bool SetField(engine::Engine& engine, const Json& command, std::string& error);

// The advertising stand-in's fill: whether a rewarded advertisement can be shown.
void SetAdsFill(bool fill);
// Whether the game-services stand-in accepts a sign-in.
void SetSignInAccepted(bool accepted);

}  // namespace game
