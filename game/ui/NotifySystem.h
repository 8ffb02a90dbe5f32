// The notification icons of waiting offers: at most one per kind, stacked down from a top
// point, wiggling in turn every few seconds; tapping one opens its offer.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace engine {
class GameObject;
}

namespace game {

class NotifyIcon;

class NotifySystem : public engine::Component {
public:
    enum class NotifyType : int32_t { RewardedAd = 0, Rate = 1, Gift = 2 };
    static constexpr const char* kIconTemplate = "NotificationIcon";

    static inline engine::Ref<NotifySystem> instance;
    // An icon of an event was tapped: the event opens its panel.
    static inline engine::Signal<NotifyType> PanelWanted;

    // Scene content: anchors in the icons' parent (local positions), spacing and motion.
    engine::Ref<engine::GameObject> notificationsTopPoint, notificationsStartPoint, notificationsParent;
    float notificationsInterval = 0;
    float notificationsAnimationTime = 0.3f;
    std::string notif_gift = "icon_gift", notif_reward = "icon_ad", notif_rate = "icon_star";
    std::vector<engine::Ref<NotifyIcon>> notificationsIconsList;  // oldest first
    engine::Ref<engine::GameObject> referenceObject;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowNotification(NotifyType nt);
    void HideNotification(NotifyIcon& notifyIcon);
    const std::string& SpriteByNotifyType(NotifyType nt) const;
    // Moves every icon to its place in the stack.
    void Animate();

    static const char* TypeName(NotifyType nt);

private:
    engine::Routine Wiggle();
    bool Has(NotifyType nt) const;
};

// One icon: its kind and picture; a tap opens the kind's panel and takes the icon away.
class NotifyIcon : public engine::Component {
public:
    NotifySystem::NotifyType notifyType = NotifySystem::NotifyType::RewardedAd;
    engine::Ref<engine::GameObject> image;

    void SetUp(NotifySystem::NotifyType type, const std::string& icon);
    void NotifyButtonClick();
    void Close();
    // Fires the wiggle `invokeTime` seconds from now.
    void Animate(float invokeTime);
    static void ShowPanel(NotifySystem::NotifyType nt);

private:
    void Leave();
};

}  // namespace game
