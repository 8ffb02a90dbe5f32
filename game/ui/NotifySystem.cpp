// The notification icons' stack, wiggle and taps.
#include "game/ui/NotifySystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/GUI.h"
#include "game/ui/Sound.h"

namespace game {
namespace {

// Keeps a vertical stack of notification icons, at most one live icon per kind. ShowNotification
// creates an icon at the start point, appends it to the list and slides the stack into place; a
// tap opens the kind's panel, then Leave takes the icon out of the list, which closes the gap, and
// destroys it after its slide. Position in the list decides both an icon's height and its turn in
// the wiggle that a routine repeats.
constexpr float kWigglePause = 2;
constexpr float kWiggleStep = 0.5f;
// The object outlives its 0.3 s slide by 0.2 s, so the tween is over before its target is
// destroyed.
constexpr float kHideX = 100, kHideSeconds = 0.3f, kHideDestroy = 0.5f;

// The id depends on the kind alone, which works because Has keeps a second icon of a listed kind
// from being made.
std::string IconId(NotifySystem::NotifyType nt) {
    return std::string("NotifyIcon.NotifyButtonClick.") + NotifySystem::TypeName(nt);
}

engine::Vec3 Where(const engine::Ref<engine::GameObject>& point) {
    const engine::GameObject* g = point.get();
    return g ? g->transform().localPosition() : engine::Vec3{};
}

}  // namespace

const char* NotifySystem::TypeName(NotifyType nt) {
    switch (nt) {
        case NotifyType::RewardedAd: return "RewardedAd";
        case NotifyType::Rate: return "Rate";
        case NotifyType::Gift: return "Gift";
    }
    return "?";
}

void NotifySystem::Awake() {
    instance = this;
    StartRoutine(Wiggle());
}

void NotifySystem::OnDestroy() {
    // Cleared only while it still points here, so a system that has since taken over stays
    // registered.
    if (instance.get() == this) instance = nullptr;
}

void NotifySystem::Start() {
    // One icon parked at the start point for good, as the scene's reference.
    if (engine::GameObject* made = engine().Instantiate(kIconTemplate, {}, notificationsParent.get())) {
        made->transform().SetLocalPosition(Where(notificationsStartPoint));
        made->SetActive(false);
        referenceObject = made;
    }
}

bool NotifySystem::Has(NotifyType nt) const {
    // A reference whose icon is gone does not count, so it cannot block its kind.
    return std::any_of(notificationsIconsList.begin(), notificationsIconsList.end(),
                       [nt](const engine::Ref<NotifyIcon>& i) { return i.get() && i->notifyType == nt; });
}

void NotifySystem::ShowNotification(NotifyType nt) {
    if (Has(nt)) return;
    engine::Log::Info("instantiating notification");
    engine::GameObject* made = engine().Instantiate(kIconTemplate, {}, notificationsParent.get());
    NotifyIcon* icon = made ? made->GetComponent<NotifyIcon>() : nullptr;
    if (!icon) return;
    made->transform().SetLocalPosition(Where(notificationsStartPoint));
    notificationsIconsList.push_back(icon);
    icon->SetUp(nt, SpriteByNotifyType(nt));
    // The scene gives the spacing; without it the first icon's height is the measure.
    if (notificationsInterval == 0) {
        if (const engine::UiRect* rect = made->GetComponent<engine::UiRect>()) notificationsInterval = rect->sizeDelta.y;
    }
    Animate();
}

void NotifySystem::HideNotification(NotifyIcon& notifyIcon) {
    auto& list = notificationsIconsList;
    // Dead references are dropped along with the leaving icon; otherwise they would keep an empty
    // slot in the stack.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const engine::Ref<NotifyIcon>& i) { return !i.get() || i.get() == &notifyIcon; }),
               list.end());
    Animate();
}

void NotifySystem::Animate() {
    const float top = Where(notificationsTopPoint).y;
    for (size_t a = 0; a < notificationsIconsList.size(); ++a) {
        if (NotifyIcon* icon = notificationsIconsList[a].get()) {
            // Slot a lies a intervals below the top point: with an interval of 120, the third icon
            // rests 240 below it. Only y is moved here, as x belongs to the slide in Leave.
            engine().services().tweens->LocalMoveYTo(icon->transform(), top - notificationsInterval * float(a),
                                                     notificationsAnimationTime);
        }
    }
}

const std::string& NotifySystem::SpriteByNotifyType(NotifyType nt) const {
    switch (nt) {
        case NotifyType::RewardedAd: return notif_reward;
        case NotifyType::Rate: return notif_rate;
        case NotifyType::Gift: return notif_gift;
    }
    // Reached only by a value outside the enum; the gift sprite is returned because a reference
    // needs something to refer to.
    engine::Log::Error("notifications: no kind {}", int(nt));
    return notif_gift;
}

engine::Routine NotifySystem::Wiggle() {
    for (;;) {
        co_await engine::Wait(kWigglePause);
        for (size_t k = 0; k < notificationsIconsList.size(); ++k) {
            if (NotifyIcon* icon = notificationsIconsList[k].get()) icon->Animate(kWiggleStep * float(k));
        }
        co_await engine::Wait(kWiggleStep * float(notificationsIconsList.size()));
    }
}

void NotifyIcon::SetUp(NotifySystem::NotifyType type, const std::string& icon) {
    notifyType = type;
    if (engine::GameObject* g = image.get()) {
        if (engine::Image* picture = g->GetComponent<engine::Image>()) picture->sprite = icon;
    }
    engine().services().ui->ids().Register(IconId(type), gameObject());
}

void NotifyIcon::Animate(float invokeTime) {
    // Only the trigger is delayed; the routine queues every icon of a round in the same frame.
    Invoke("Wiggle", [this] {
        if (engine::Animator* anim = gameObject().GetComponent<engine::Animator>()) anim->SetTrigger("notify");
    }, invokeTime);
}

void NotifyIcon::ShowPanel(NotifySystem::NotifyType nt) {
    switch (nt) {
        case NotifySystem::NotifyType::RewardedAd:
        case NotifySystem::NotifyType::Gift:
            NotifySystem::PanelWanted.Emit(nt);
            return;
        case NotifySystem::NotifyType::Rate:
            if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) gui->RateUsPanelShow();
            return;
    }
    engine::Log::Error("notifications: no panel for kind {}", int(nt));
}

void NotifyIcon::NotifyButtonClick() {
    const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    // With a panel already open the tap is dropped and the icon stays in the stack for later.
    if (gui && gui->SomePanelOpen()) return;
    ShowPanel(notifyType);
    // The icon leaves even when ShowPanel found no instance to open a panel on.
    Leave();
    Sound::Play(&Sound::ButtonSound);
}

// Dismisses the icon without opening its panel.
void NotifyIcon::Close() { Leave(); }

void NotifyIcon::Leave() {
    // Out of the stack and out of the ids at once, so the kind can be raised again at once.
    engine().services().ui->ids().Unregister(IconId(notifyType));
    // Leaving the list first means the restacking no longer moves this icon, which only slides
    // sideways.
    if (NotifySystem* system = NotifySystem::instance.get()) system->HideNotification(*this);
    engine().services().tweens->LocalMoveXTo(transform(), kHideX, kHideSeconds).SetEase(engine::Ease::InBack);
    // The object lives on for half a second. A second tap in that time would run Leave again and
    // could unregister the id of a new icon of the same kind.
    if (engine::Button* button = gameObject().GetComponent<engine::Button>()) button->interactable = false;
    engine().Destroy(gameObject(), kHideDestroy);
}

}  // namespace game
