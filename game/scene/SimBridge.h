// What `voltmere sim` can read and set in the running game, in the game's own names.
// Each subsystem contributes its part; absent managers (not in the scene, or not built
// yet) contribute nothing.
#pragma once

#include <optional>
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

// The advertising stand-ins' settings (SimAds.cpp): "fill", "latency", "viewer", each for
// both networks or the one named by "network"; "stray" sends the fallback network's answers
// for another placement. False with a message for a bad value.
bool SetAds(const Json& command, std::string& error);
// A new device: the networks do not fill, answer at once, and the viewer watches to the end.
void ResetSimDevice();
// The `ads` and `analyticsEvents` fields of `state`.
void ReportAds(Json& out);
// The offers' fields of `state` (SimEvents.cpp): octopus, gift, tesla, notifications.
void ReportOffers(Json& out);
// `set` of an event field (the gifts' `maxGain`); nullopt when `name` is none of them.
std::optional<bool> SetEventField(const std::string& name, const Json& value, std::string& error);
// Raises a notification icon of the kind named by "kind", as the offer that owns it would.
bool RaiseNotification(const Json& command, std::string& error);
// Whether the game-services stand-in accepts a sign-in.
void SetSignInAccepted(bool accepted);

// The `cloud` group of `state` (SimCloud.cpp).
void ReportCloud(Json& out);
// The `cloud` command: "server" sets the address; "action" "code", "link" (with "code"),
// "sync", "choose" (with "keep": "here"/"there") or "unlink" starts it. False with a message.
bool CloudCommand(engine::Engine& engine, const Json& command, Json& out, std::string& error);
// A cloud request is on its way or its answer not yet applied, or the game is restarting (on a
// copy taken) and has not yet made its start's request.
bool CloudTransferRunning(engine::Engine& engine);

}  // namespace game
