// The offers' part of the sim's state: the octopus, the gifts, the Tesla offer and the icons.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/events/GiftSystem.h"
#include "game/events/Octopus.h"
#include "game/events/RewardedAdsController.h"
#include "game/scene/SimBridge.h"
#include "game/ui/NotifySystem.h"

namespace game {
// Turns the live state of the offer managers into JSON and lets the set hook change one gift
// setting. ReportOffers reads each manager through its own instance pointer and adds a block only
// when that pointer is set, so a missing key means the manager is absent, not idle. SetEventField
// writes straight into the same GiftSystem, so the next report shows the new maxGain.
void ReportOffers(Json& out) {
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
        // Starts as an array, so a scene without icons reports [] and not null. A ref that yields
        // no icon is skipped, which can make the array shorter than the list.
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
    // nullopt leaves error untouched and means the name belongs to someone else; false means the
    // name is ours but the set failed.
    if (name != "maxGain") return std::nullopt;
    GiftSystem* gifts = GiftSystem::Instance.get();
    if (!gifts) {
        error = "set: no gifts in this scene";
        return false;
    }
    // The comparison is negated so that NaN, for which >= is false, is refused along with negative
    // numbers. Zero is accepted.
    if (!value.is_number() || !(value.get<double>() >= 0)) {
        error = "set: maxGain is a number of at least 0";
        return false;
    }
    gifts->maxGain = value.get<double>();
    return true;
}

}  // namespace game
