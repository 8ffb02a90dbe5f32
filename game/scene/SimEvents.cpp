// The events' part of the sim's state: the octopus, the gifts, the Tesla offer and the icons.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/events/GiftSystem.h"
#include "game/events/Octopus.h"
#include "game/events/RewardedAdsController.h"
#include "game/production/UnlockedTech.h"
#include "game/scene/SimBridge.h"
#include "game/ui/NotifySystem.h"

namespace game {
namespace {

constexpr int kTechCount = 42;

// The sim's research flags while no research panel publishes its own.
std::vector<int32_t>& SimTechs() {
    static std::vector<int32_t> flags(kTechCount, 0);
    return flags;
}

}  // namespace

void ReportEvents(Json& out) {
    if (const Octopus* o = Octopus::Instance.get()) {
        out["octopus"] = {{"haveNewOffer", o->haveNewOffer}, {"upgradePrice", o->upgradePrice()}};
    }
    if (const GiftSystem* g = GiftSystem::Instance.get()) {
        out["gift"] = {{"timer", g->timer},
                       {"maxGain", g->maxGain},
                       {"giftAvailable", g->giftAvailable()},
                       {"giftTapped", g->giftTapped()},
                       {"lastPrize", g->lastPrize()}};
    }
    if (const RewardedAdsController* t = RewardedAdsController::Instance.get()) {
        out["tesla"] = {{"teslaReward", t->teslaReward}, {"offerRaised", t->offerRaised()}};
    }
    if (const NotifySystem* n = NotifySystem::instance.get()) {
        Json icons = Json::array();
        for (const engine::Ref<NotifyIcon>& ref : n->notificationsIconsList) {
            if (const NotifyIcon* icon = ref.get()) {
                icons.push_back({{"notifyType", NotifySystem::TypeName(icon->notifyType)},
                                 {"y", icon->transform().localPosition().y}});
            }
        }
        out["notifications"] = std::move(icons);
    }
}

std::optional<bool> SetEventField(const std::string& name, const Json& value, std::string& error) {
    if (name != "maxGain") return std::nullopt;
    GiftSystem* gifts = GiftSystem::Instance.get();
    if (!gifts) {
        error = "set: no gifts in this scene";
        return false;
    }
    if (!value.is_number() || !(value.get<double>() >= 0)) {
        error = "set: maxGain is a number of at least 0";
        return false;
    }
    gifts->maxGain = value.get<double>();
    return true;
}

bool SetSimTech(const Json& command, std::string& error) {
    const auto index = command.find("index");
    const auto value = command.find("value");
    if (index == command.end() || !index->is_number_integer() || value == command.end() ||
        !value->is_number_integer()) {
        error = "set: unlockedTech needs a whole \"index\" and \"value\"";
        return false;
    }
    const int64_t i = index->get<int64_t>();
    if (i < 0 || i >= kTechCount) {
        error = "set: unlockedTech \"index\" is 0 to 41";
        return false;
    }
    SimTechs()[size_t(i)] = int32_t(value->get<int64_t>() == 1 ? 1 : 0);
    UnlockedTech::Publish(&SimTechs());
    return true;
}

void ResetSimTechs() {
    std::fill(SimTechs().begin(), SimTechs().end(), 0);
    UnlockedTech::Publish(nullptr);
}

}  // namespace game
