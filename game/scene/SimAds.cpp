// The sim's hold on the advertising stand-ins, the analytics log and the notification icons.
#include <string>

#include "game/ads/AdsFallbackNetwork.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsMediation.h"
#include "game/scene/SimBridge.h"
#include "game/ui/NotifySystem.h"
#include "platform/ads/FallbackSdk.h"
#include "platform/ads/MediationSdk.h"
#include "platform/analytics/AnalyticsService.h"

namespace game {
namespace {

// The order must match the values of adsdk::ViewerAction: ParseViewer turns an index into an
// action, and ReportAds turns the action back into an index.
const char* const kViewerActions[] = {"watch", "skip", "fail", "never"};

// Leaves the action untouched when the text matches no name, so the caller's earlier value
// survives.
bool ParseViewer(const std::string& text, adsdk::ViewerAction& action) {
    for (int i = 0; i < 4; ++i) {
        if (text == kViewerActions[i]) {
            action = adsdk::ViewerAction(i);
            return true;
        }
    }
    return false;
}

// Gives the first adapter of type T in the manager's order of preference, or null when there is no
// manager or no such adapter.
template <class T>
T* FindAdapter() {
    const AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return nullptr;
    for (const engine::Ref<AdsBase>& ref : ads->_ads) {
        // An empty reference is passed over as well, since dynamic_cast of a null pointer gives
        // null.
        if (T* a = dynamic_cast<T*>(ref.get())) return a;
    }
    return nullptr;
}

Json NetworkReport(const adsdk::StandInNetwork& n) {
    return {{"fill", n.fill}, {"latency", n.latency}, {"loads", n.loads}, {"showings", n.showings}};
}

}  // namespace

// Checks the command first and applies it afterwards, so each refusal returns before a setting has
// changed. Settings absent from the command keep their values.
bool SetAds(const Json& command, std::string& error) {
    // An empty name means both networks.
    const std::string network = command.value("network", std::string());
    if (!network.empty() && network != "mediation" && network != "fallback") {
        error = "ads: \"network\" is \"mediation\" or \"fallback\"";
        return false;
    }
    const double latency = command.value("latency", 0.0);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. The upper limit is one day.
    if (!(latency >= 0 && latency <= 86400)) {
        error = "ads: \"latency\" is 0 to 86400 seconds";
        return false;
    }
    // Starts from the present action, so a command without "viewer" writes back what was there.
    adsdk::ViewerAction action = adsdk::ScriptedViewer().action;
    if (command.contains("viewer") && !ParseViewer(command["viewer"].get<std::string>(), action)) {
        error = "ads: \"viewer\" is \"watch\", \"skip\", \"fail\" or \"never\"";
        return false;
    }
    if (command.contains("stray") && network != "fallback") {
        error = "ads: \"stray\" needs \"network\":\"fallback\"";
        return false;
    }
    adsdk::ScriptedViewer().action = action;
    for (adsdk::StandInNetwork* n : {&adsdk::MediationSdk::Get().network(), &adsdk::FallbackSdk::Get().network()}) {
        // With "network":"fallback" and "latency":5, only the fallback network gets the 5 seconds;
        // without "network" both do.
        if (!network.empty() && n->name() != network) continue;
        if (command.contains("fill")) n->fill = command["fill"].get<bool>();
        // The local value is 0 when the command has no latency, so it is written only when one was
        // given.
        if (command.contains("latency")) n->latency = latency;
    }
    // Sent last, after the new fill and latency are in place.
    if (command.contains("stray")) adsdk::FallbackSdk::Get().SendStrayCallbacks(command["stray"].get<std::string>());
    return true;
}

// Puts back the viewer who watches, with no fill and no latency on either network. The load and
// showing counts are left running.
void ResetSimDevice() {
    adsdk::ScriptedViewer().action = adsdk::ViewerAction::Watch;
    for (adsdk::StandInNetwork* n : {&adsdk::MediationSdk::Get().network(), &adsdk::FallbackSdk::Get().network()}) {
        n->fill = false;
        n->latency = 0;
    }
}

// Both network blocks are written in any scene, but their adapter fields appear only when the
// adapter exists.
void ReportAds(Json& out) {
    const AdsManager* ads = AdsManager::Instance.get();
    // Without a manager the first test fails and the value is plain false.
    Json report = {{"CanShowRewarded", ads && ads->CanShowRewarded()},
                   {"viewer", kViewerActions[int(adsdk::ScriptedViewer().action)]}};
    Json mediation = NetworkReport(adsdk::MediationSdk::Get().network());
    if (AdsMediation* m = FindAdapter<AdsMediation>()) {
        mediation["ready"] = m->IsRewardedReady();
        mediation["rewardedRetryAttempt"] = m->rewardedRetryAttempt;
    }
    Json fallback = NetworkReport(adsdk::FallbackSdk::Get().network());
    if (AdsFallbackNetwork* f = FindAdapter<AdsFallbackNetwork>()) {
        fallback["ready"] = f->IsRewardedReady();
        fallback["initStatus"] = int(f->_initStatus);
        fallback["rewardedStatus"] = int(f->_rewardedStatus);
    }
    report["mediation"] = std::move(mediation);
    report["fallback"] = std::move(fallback);
    out["ads"] = std::move(report);
    out["analyticsEvents"] = analytics::AnalyticsService::Get().events();
}

bool RaiseNotification(const Json& command, std::string& error) {
    NotifySystem* system = NotifySystem::instance.get();
    if (!system) {
        error = "notify: no notifications in this scene";
        return false;
    }
    const std::string kind = command.value("kind", std::string());
    // Compares with the names from TypeName, so the command uses the game's own spelling of each
    // kind, including capitals.
    for (NotifySystem::NotifyType t :
         {NotifySystem::NotifyType::RewardedAd, NotifySystem::NotifyType::Rate, NotifySystem::NotifyType::Gift}) {
        if (kind == NotifySystem::TypeName(t)) {
            system->ShowNotification(t);
            return true;
        }
    }
    error = "notify: \"kind\" is \"RewardedAd\", \"Rate\" or \"Gift\"";
    return false;
}

}  // namespace game
