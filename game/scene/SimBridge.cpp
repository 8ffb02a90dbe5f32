// The game's part of the sim's state, map and set commands.
#include "game/scene/SimBridge.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/StatsFields.h"
#include "game/economy/StatsManager.h"
#include "game/events/Dragon.h"
#include "game/events/Ship.h"
#include "game/map/GameData.h"
#include "game/progression/ResearchGUI.h"
#include "game/scene/ConstructionReport.h"
#include "game/scene/SimFields.h"
#include "game/services/RateUsPanel.h"
#include "game/services/SaveScreenshot.h"
#include "game/services/SocialPlatforms.h"
#include "game/scene/SceneContent.h"
#include "game/scene/UnlockReport.h"
#include "game/ui/GUI.h"
#include "game/ui/GainChart.h"
#include "game/ui/TutorialManager.h"
#include "platform/services/LocalGameServices.h"

namespace game {
namespace {

// Carries out the sim's commands against the running game by way of the managers' shared Instance
// references and objects found in the scene. For a state report, the helpers write their keys into
// one JSON object, and a manager that is absent leaves its keys out. A map report stops at the
// tiles if they fail, and otherwise adds areas and obstacles. A set command offers the field name
// to one handler after another, ending with the economy's field table, and the first that claims
// the name decides the result. Failures come back as false with a text in the error argument.
void ReportEconomy(StatsManager& s, Json& out) {
    FieldReporter reporter(out);
    // SetField walks this same table with a FieldSetter, so a field added to it is reported here
    // and can be found by name there.
    s.Fields(reporter);
    out["normalTimeDifference"] = s.normalTimeDifference;
    out["STATS_LOADED"] = StatsManager::STATS_LOADED.get();
}

void ReportLayout(const GameData& data, Json& out) {
    out["unlockedAreas"] = data.unlockedAreas;
    out["unlockedTechs"] = data.unlockedTechs;
    out["dataLoaded"] = GameData::dataLoaded.get();
    // Present only when a key was recorded, so a reader tests for the key itself and not for an
    // empty text.
    if (!data.unreadableRecordKey.empty()) out["unreadableRecordKey"] = data.unreadableRecordKey;
}

// Refreshes what shows a changed economy field, as the code that changes it would.
void AfterEconomySet(StatsManager& stats, const FieldSetter& setter) {
    // The group is empty for a plain field and names the kind when a kind's record was changed.
    // Only the second case recalculates; a plain field just gets its HUD text refreshed below.
    if (!setter.group().empty()) stats.RecalculateAndUpdate();
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) gui->UpdateResourceTexts();
}

void ReportHud(const Voltmere::GUI& g, Json& out) {
    out["buildPanelOpen"] = g.buildPanelOpen;
    out["buildMode"] = g.buildMode;
    out["deleteMode"] = g.deleteMode;
    out["upgradePanelOpen"] = g.upgradePanelOpen;
    out["researchPanelOpen"] = g.researchPanelOpen;
    out["helpPanelOpen"] = g.helpPanelOpen;
    out["morePanelOpen"] = g.morePanelOpen;
    out["statsPanelOpen"] = g.statsPanelOpen;
    out["buttonsActive"] = g.buttonsActive;
    out["ratePanelOpen"] = g.ratePanelOpen;
    out["prestidgePanelOpen"] = g.prestidgePanelOpen;
    out["teslaPanelOpen"] = g.teslaPanelOpen;
    out["crossPromoOpen"] = g.crossPromoOpen;
    out["SomePanelOpen"] = g.SomePanelOpen();
    out["currentMoneyGain"] = g.currentMoneyGain;
    out["currentPowerGain"] = g.currentPowerGain;
    out["currentResearchGain"] = g.currentResearchGain;
    const engine::GameObject* line = g.messageLine.get();
    const engine::Text* text = g.messageText.get();
    // The text is reported even while the line is hidden, so "visible" must be read with it. A
    // missing text object gives an empty string, and a missing line counts as not visible.
    out["message"] = {{"text", text ? text->text : std::string()},
                      {"visible", line && line->activeInHierarchy()}};
}

void ReportEvents(const engine::Engine& engine, Json& out) {
    // With no ship in the scene the "ship" key is left out rather than set to null. The position
    // is a pair, x then y, without z.
    if (const Ship* ship = engine.FindObjectOfType<Ship>()) {
        const engine::Vec3 at = ship->transform().position();
        out["ship"] = {{"currentPoint", ship->currentPoint}, {"previousPoint", ship->previousPoint},
                       {"position", {at.x, at.y}}, {"shouldWait", ship->shouldWait()},
                       {"waitUntil", ship->waitUntil()}, {"scaleX", ship->transform().localScale().x}};
    }
    if (const Dragon* dragon = engine.FindObjectOfType<Dragon>()) out["noOfferPanelOpen"] = dragon->noOfferPanelOpen();
}

void ReportServices(const engine::Engine& engine, Json& out) {
    if (const services::SocialPlatforms* social = services::SocialPlatforms::Instance.get()) {
        // Two different sources: this is the manager's own queue, while "reportedAchievements"
        // below is what the platform holds as unlocked.
        const auto& queue = social->achievementsToReport();
        out["achievementsToReport"] = std::vector<std::string>(queue.begin(), queue.end());
        out["UserAuthenticated"] = social->UserAuthenticated();
        out["reportedAchievements"] = social->platform().unlocked();
        out["leaderboardScore"] = social->platform().LastScore(services::SocialPlatforms::kLeaderboard);
    }
    if (const services::SaveScreenshot* share = engine.FindObjectOfType<services::SaveScreenshot>()) {
        out["androidCapture"] = share->androidCapture;
    }
    if (const services::RateUsPanel* rating = engine.FindObjectOfType<services::RateUsPanel>()) {
        out["rateNotificationShown"] = rating->notificationShown();
        out["thankYouRunning"] = rating->thankYouRunning();
    }
}

void ReportResearch(const ResearchGUI& research, Json& out) { out["unlockedTech"] = research.unlockedTech; }

void ReportGainChart(const GainChart& chart, Json& out) {
    // Starts as an array so that a chart without samples reports [] and not null. A sample with
    // money 5 and power 2 becomes [5, 2].
    Json samples = Json::array();
    for (const GainChart::Sample& s : chart.samples) samples.push_back({s.money, s.power});
    out["gainChart"] = {{"samples", samples}, {"secondsSinceSample", chart.secondsSinceSample}};
}

void ReportTutorial(const TutorialManager& tutorial, Json& out) {
    const engine::GameObject* panel = tutorial.tutorialPanel.get();
    const engine::GameObject* hand = tutorial.hand.get();
    // Stays null while the hand is hidden, because the stored fingertip point then means nothing:
    // it may be left from an earlier step.
    Json handPoint = nullptr;
    if (hand && engine::UiSystem::IsShown(*hand)) handPoint = {tutorial.handScreenPoint().x, tutorial.handScreenPoint().y};
    out["tutorial"] = {{"tutorialActive", TutorialManager::tutorialActive.get()},
                       {"step", tutorial.step()},
                       {"okButtonClicked", tutorial.okButtonClicked},
                       {"shown", panel && panel->activeInHierarchy()},
                       {"hand", handPoint}};
}

// {"field":"unlockedTech","index":i,"value":v}: one research flag, as research (or a reset) would
// leave it; the build menu's locks follow on their next frame.
bool SetUnlockedTech(const Json& command, std::string& error) {
    ResearchGUI* research = ResearchGUI::Instance.get();
    if (!research) {
        error = "not available yet: research is not built";
        return false;
    }
    const auto index = command.find("index");
    const auto value = command.find("value");
    // Only JSON integers pass: 2.0 and true are refused here, although FieldSetter takes 2.0 for a
    // whole-number field.
    if (index == command.end() || !index->is_number_integer() || value == command.end() || !value->is_number_integer()) {
        error = "set: unlockedTech needs a whole \"index\" and a whole \"value\"";
        return false;
    }
    const int64_t i = index->get<int64_t>();
    const int64_t v = value->get<int64_t>();
    // The range is checked in 64 bits, before narrowing. Cut to 32 bits first, an index of
    // 4294967296 would turn into 0 and change the first flag.
    if (i < 0 || i >= int64_t(research->unlockedTech.size()) || v < INT32_MIN || v > INT32_MAX) {
        error = "set: unlockedTech index must be 0 to " + std::to_string(research->unlockedTech.size() - 1);
        return false;
    }
    research->unlockedTech[size_t(i)] = int32_t(v);
    // Must follow the write, so that the refresh sees the new flag.
    research->RefreshResearchDone();
    return true;
}

}  // namespace

// The helpers called without a check run in every scene, so they have to cope with absent managers
// themselves, as ReportCloud does.
void ReportState(engine::Engine& engine, Json& out) {
    out["scene"] = engine.activeScene();
    if (StatsManager* stats = StatsManager::Instance.get()) ReportEconomy(*stats, out);
    if (const Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) ReportHud(*gui, out);
    if (const GameData* data = GameData::data.get()) ReportLayout(*data, out);
    ReportTools(out);
    if (const ResearchGUI* research = ResearchGUI::Instance.get()) ReportResearch(*research, out);
    if (const GainChart* chart = GainChart::Instance.get()) ReportGainChart(*chart, out);
    ReportBuildings(out);
    ReportAds(out);
    ReportOffers(out);
    ReportCloud(out);
    ReportEvents(engine, out);
    ReportServices(engine, out);
    if (const TutorialManager* tutorial = TutorialManager::Instance.get()) ReportTutorial(*tutorial, out);
}

bool ReportMap(engine::Engine& engine, Json& out, std::string& error) {
    // The tiles are the one part that can fail, so they go first: on failure no areas or obstacles
    // are added, and the message is the one ReportMapTiles gave. Without scene content the
    // obstacles are left out, but the report still succeeds.
    if (!ReportMapTiles(out, error)) return false;
    ReportAreas(out);
    if (const SceneContent* content = SceneContent::Current()) ReportObstacles(engine, content->map, out);
    return true;
}

bool SetField(engine::Engine&, const Json& command, std::string& error) {
    const auto field = command.find("field");
    if (field == command.end() || !field->is_string()) {
        error = "set: needs a \"field\" text";
        return false;
    }
    const std::string name = field->get<std::string>();
    // Handled before the general value check because it needs an index as well and checks both
    // itself.
    if (name == "unlockedTech") return SetUnlockedTech(command, error);
    const auto value = command.find("value");
    if (value == command.end()) {
        error = "set: " + name + " needs a \"value\"";
        return false;
    }
    // True from SetTool means that the name was a tool's, not that the set worked; an empty error
    // tells success. The caller must therefore pass in an empty error, or a leftover text would
    // turn a good set into a failure.
    if (SetTool(name, *value, error)) return error.empty();
    // An empty optional passes the name on to the economy; true or false is the final answer.
    if (const std::optional<bool> handled = SetEventField(name, *value, error)) return *handled;
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats) {
        error = "set: no economy in this scene";
        return false;
    }
    // The setter keeps a view of the name and a reference to the value, so both must outlive it;
    // that is why the name is held in a local string.
    FieldSetter setter(name, *value);
    // The walk does not stop at a match. The setter ignores fields after the first one that fits
    // the name.
    stats->Fields(setter);
    if (!setter.found()) {
        error = "set: unknown field \"" + name + "\" (see docs/sim.md: the settable fields of state)";
        return false;
    }
    // Reached when the name exists but is not settable or the value has the wrong type or range.
    // The field is then unchanged, so nothing is refreshed.
    if (!setter.error().empty()) {
        error = setter.error();
        return false;
    }
    AfterEconomySet(*stats, setter);
    return true;
}

// The flag is static, so it can be set with no scene built. The leading :: is needed because plain
// "services" in here would mean game::services.
void SetSignInAccepted(bool accepted) { ::services::LocalGameServices::acceptsSignIn = accepted; }

}  // namespace game
