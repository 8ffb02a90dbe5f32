// The cloud save as `voltmere sim` sees and drives it: the `cloud` command and the `cloud`
// group of `state`.
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "game/persistence/CloudSync.h"
#include "game/persistence/PlayTime.h"
#include "game/scene/SimBridge.h"
#include "platform/net/HttpClient.h"

namespace game {
namespace {

// Shows the cloud save's condition as JSON and starts its actions by name. Both directions go
// through the one CloudSync instance: the report only reads it, and the command calls its methods.
// A command that succeeds answers with an empty object, and what came of it is read from the
// "cloud" group of a later state report. The running check tells a caller whether there is still a
// transfer to wait for.
Json SummaryJson(const persistence::CopySummary& s) {
    return {{"money", s.money}, {"prestiges", s.prestiges}, {"playTime", s.playTime}};
}

// None and a value outside the cases both give an empty text, so "notice" is a string in every
// report.
const char* NoticeName(persistence::CloudSync::Notice notice) {
    using N = persistence::CloudSync::Notice;
    switch (notice) {
        case N::None: return "";
        case N::Linked: return "linked";
        case N::WrongCode: return "wrongCode";
        case N::TooManyTries: return "tooManyTries";
        case N::UnlinkedElsewhere: return "unlinkedElsewhere";
        case N::Refused: return "refused";
        case N::NoServer: return "noServer";
    }
    return "";
}

}  // namespace

void ReportCloud(Json& out) {
    const persistence::CloudSync* cloud = persistence::CloudSync::Instance.get();
    if (!cloud) return;
    // Stays null without a conflict, so the key is present either way and a reader can test it for
    // null.
    Json conflict = nullptr;
    if (cloud->conflict()) {
        conflict = {{"here", SummaryJson(cloud->conflict()->first)}, {"there", SummaryJson(cloud->conflict()->second.summary)}};
    }
    out["cloud"] = {{"server", cloud->Server()},     {"linked", cloud->Linked()},   {"lastSync", cloud->LastSync()},
                    {"pending", cloud->Pending()},   {"conflict", conflict},        {"busy", cloud->Busy()},
                    {"failing", cloud->Failing()},   {"retryIn", cloud->RetryIn()}, {"notice", NoticeName(cloud->notice())},
                    {"code", cloud->Code()}};
    if (const persistence::PlayTime* playTime = persistence::PlayTime::Instance.get()) {
        // Has to come after the assignment above, which replaces the whole group and would drop a
        // play time written earlier.
        out["cloud"]["playTime"] = playTime->seconds;
    }
}

bool CloudCommand(engine::Engine& engine, const Json& command, Json& out, std::string& error) {
    persistence::CloudSync* cloud = persistence::CloudSync::Instance.get();
    if (!cloud || !engine.services().http) {
        error = "cloud: the game has no cloud save here";
        return false;
    }
    // Applied before the action, so one command can set the address and then sync with it. The new
    // address stays even if the action is refused below.
    if (command.contains("server")) cloud->SetServer(command["server"].get<std::string>());
    const std::string action = command.value("action", std::string());
    if (action.empty()) {
        // A missing action and an empty one are treated alike: fine when the command set a server,
        // an error otherwise.
        if (!command.contains("server")) {
            error = "cloud: needs \"server\" or \"action\"";
            return false;
        }
    } else if (action == "code") {
        cloud->RequestCode();
    } else if (action == "link") {
        if (!command.contains("code") || !command["code"].is_string()) {
            error = "cloud: \"link\" needs \"code\": the code another device shows";
            return false;
        }
        cloud->Link(command["code"].get<std::string>());
    } else if (action == "sync") {
        cloud->SyncNow();
    } else if (action == "unlink") {
        cloud->Unlink();
    } else if (action == "choose") {
        const std::string keep = command.value("keep", std::string());
        // A missing "keep" reads as an empty text and is refused here too, so neither copy is
        // picked by default.
        if (keep != "here" && keep != "there") {
            error = "cloud: \"choose\" needs \"keep\": \"here\" or \"there\"";
            return false;
        }
        // Choose writes its own reason into error; the prefix is added afterwards to match the
        // other messages.
        if (!cloud->Choose(keep == "here", error)) {
            error = "cloud: " + error;
            return false;
        }
    } else {
        error = "cloud: \"action\" must be \"code\", \"link\", \"sync\", \"choose\" or \"unlink\"";
        return false;
    }
    out = Json::object();
    return true;
}

bool CloudTransferRunning(engine::Engine& engine) {
    const net::HttpClient* http = engine.services().http;
    // A game restarting on a copy taken has not yet made its own start's request.
    const persistence::CloudSync* cloud = persistence::CloudSync::Instance.get();
    // Without an HTTP client the answer is false, whatever the cloud save's state. With one, 0
    // requests in flight still gives true while CloudSync is absent or not started, so a waiting
    // caller does not stop too early.
    return http && (http->InFlight() > 0 || !cloud || !cloud->Started());
}

}  // namespace game
