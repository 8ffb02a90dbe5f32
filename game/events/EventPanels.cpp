// The events' panels and the notification stack on the portrait reference.
#include "game/events/EventPanels.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/events/GiftSystem.h"
#include "game/events/Octopus.h"
#include "game/events/RewardedAdsController.h"
#include "game/ui/NotifySystem.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

using engine::PanelMotion;
using engine::TextAlign;
using ui::LabelStyle;
using ui::Place;

const LabelStyle kLine{48, TextAlign::MiddleCenter, ui::style::kInk, false};
const LabelStyle kBig{72, TextAlign::MiddleCenter, ui::style::kInk, true};
// The icon's side, from which the template's size, the stack's distance from the edge and its
// spacing are all derived, so they change together.
constexpr float kIcon = 130;

// A hidden pop-up panel with a title; its close control is `closeId`.
engine::GameObject& EventPanel(ui::UiLayout& ui, engine::GameObject& canvas, const std::string& id,
                               engine::Vec2 size, const char* titleKey, const std::string& closeId,
                               const engine::Object& owner, std::function<void()> close) {
    engine::GameObject& panel = ui.Face(canvas, id, Place::Center({0, 0}, size));
    ui.Panel(panel, false, PanelMotion::Pop);
    // The title has to be the panel's first child, because BuildGifts picks its title text from
    // there. Anything added to the panel before this call would take that place.
    ui.TitleAndClose(panel, titleKey, closeId, owner, std::move(close));
    return panel;
}

void BuildOctopus(ui::UiLayout& ui, engine::GameObject& hud, engine::GameObject& panels) {
    // The component sits on an object of its own, apart from the stand and the panel it controls,
    // so switching either of them off does not touch the object that holds the logic.
    engine::GameObject& holder = ui.engine().CreateObject("Octopus");
    auto* o = holder.AddComponent<Octopus>();
    // The stand belongs to the notification canvas, while the offer it opens is built in the event
    // canvas. It hangs from the top left corner, 24 in and 680 down.
    engine::GameObject& stand = ui.Box(hud, "Octopus.newOfferPanel", Place::At({0, 1}, {24, -680}, {150, 150}));
    ui.Id(stand, "Octopus.newOfferPanel");
    stand.SetActive(false);
    o->newOfferPanel = &stand;
    // The handler calls the component through a bare pointer, and the owner passed just before it
    // is that same component. Keep the two the same when adding a button.
    engine::Button& open = ui.IconButton(stand, "Octopus.ShowOffer", Place::Fill(), "button_blue", "octopus", nullptr,
                                         *o, [o] { o->ShowOffer(); });
    o->newOfferButton = &open.gameObject();

    engine::GameObject& panel = EventPanel(ui, panels, "Octopus.actualOfferPanel", {900, 1150},
                                           "STRING_ACTION_OCTOPUS_TITLE", "Octopus.NoButton", *o, [o] { o->NoButton(); });
    o->actualOfferPanel = &panel;
    ui.Picture(panel, "Picture", Place::At({0.5f, 1}, {0, -180}, {300, 300}), "octopus").raycastTarget = false;
    // The strips give height, then distance from the top, with a gap of 10 between them: 500 to
    // 580, 590 to 670, 680 to 780, 790 to 890. The buttons begin 260 above the bottom of a panel
    // 1150 high, which is also 890, so a further line needs a taller panel.
    o->currentLVL = &ui.IdLabel(panel, "Octopus.currentLVL", Place::TopStrip(80, 500), kLine);
    o->currentBonus = &ui.IdLabel(panel, "Octopus.currentBonus", Place::TopStrip(80, 590), kLine);
    o->upgradePriceTxt = &ui.IdLabel(panel, "Octopus.upgradePriceTxt", Place::TopStrip(100, 680), kBig);
    o->timerTxt = &ui.IdLabel(panel, "Octopus.timerTxt", Place::TopStrip(100, 790), kBig);
    // Two buttons 340 wide, centred 200 to either side of the middle, leave 60 between them.
    o->yesButton = &ui.IconButton(panel, "Octopus.YesButton", Place::At({0.5f, 0}, {-200, 60}, {340, 200}),
                                  "button_green", "icon_money", "STRING_ACTION_OCTOPUS_BUY", *o, [o] { o->YesButton(); });
    o->adButton = &ui.IconButton(panel, "Octopus.AdButton", Place::At({0.5f, 0}, {200, 60}, {340, 200}),
                                 "button_orange", "icon_ad", "STRING_ACTION_WATCH", *o, [o] { o->AdButton(); });
}

void BuildGifts(ui::UiLayout& ui, engine::GameObject& panels) {
    engine::GameObject& holder = ui.engine().CreateObject("GiftSystem");
    auto* g = holder.AddComponent<GiftSystem>();
    engine::GameObject& panel = EventPanel(ui, panels, "GiftSystem.giftPanel", {900, 1100}, "STRING_GIFT_TITLE",
                                           "GiftSystem.ClosePanel", *g, [g] { g->ClosePanel(); });
    g->giftPanel = &panel;
    // Relies on EventPanel having added the title before any other child. The text is kept so that
    // GiftSystem can reach it.
    g->titleTxt = panel.transform().children().front()->gameObject().GetComponent<engine::Text>();
    engine::Button& gift = ui.IconButton(panel, "GiftSystem.TapOnGift", Place::Center({0, 40}, {420, 420}),
                                         "button_orange", "icon_gift", nullptr, *g, [g] { g->TapOnGift(); });
    // Built unable to take taps; giftButton is the handle through which it can be enabled.
    gift.interactable = false;
    g->giftButton = &gift;
    // This is the button's own object, so hiding giftImage takes the button away too, and the
    // Animator added next acts on both.
    g->giftImage = &gift.gameObject();
    gift.gameObject().AddComponent<engine::Animator>();
    engine::Text& tap = ui.Localized(panel, "GiftSystem.tapTxt", Place::BottomStrip(100, 120), kLine, "STRING_GIFT_TAP");
    ui.Id(tap.gameObject(), "GiftSystem.tapTxt");
    g->tapTxt = &tap.gameObject();
    // Uses the same strip as tapTxt, just as the prize panel shares its centre with the gift. Each
    // pair overlaps, so only one of the two should be visible at a time.
    g->counter1Txt = &ui.IdLabel(panel, "GiftSystem.counter1Txt", Place::BottomStrip(100, 120), kBig);
    engine::Image& prize = ui.Picture(panel, "GiftSystem.prizePanel", Place::Center({0, 40}, {760, 460}), "panel_blue");
    // Lets the background stretch to the full 760 by 460 instead of keeping the sprite's
    // proportions.
    prize.preserveAspect = false;
    ui.Id(prize.gameObject(), "GiftSystem.prizePanel");
    g->prizePanel = &prize.gameObject();
    g->prizeTxt = &ui.IdLabel(prize.gameObject(), "GiftSystem.prizeTxt", Place::Fill(40),
                              LabelStyle{96, TextAlign::MiddleCenter, ui::style::kGold, true});
}

void BuildTesla(ui::UiLayout& ui, engine::GameObject& panels) {
    engine::GameObject& holder = ui.engine().CreateObject("RewardedAdsController");
    auto* t = holder.AddComponent<RewardedAdsController>();
    engine::GameObject& panel =
        EventPanel(ui, panels, "RewardedAdsController.teslaPanel", {900, 1000}, "STRING_ACTION_TESLA_TITLE",
                   "RewardedAdsController.TeslaPanelNo", *t, [t] { t->TeslaPanelNo(); });
    t->teslaPanel = &panel;
    ui.Picture(panel, "Picture", Place::At({0.5f, 1}, {0, -180}, {280, 280}), "teslareactor").raycastTarget = false;
    t->teslaPanelText = &ui.IdLabel(panel, "RewardedAdsController.teslaPanelText", Place::TopStrip(220, 480), kLine);
    // No reference to this button is kept in the component, unlike the octopus's buttons, so it
    // has no field for hiding or disabling it.
    ui.IconButton(panel, "RewardedAdsController.TeslaPanelYes", Place::At({0.5f, 0}, {0, 60}, {420, 200}),
                  "button_green", "icon_ad", "STRING_ACTION_WATCH", *t, [t] { t->TeslaPanelYes(); });
}

void RegisterIconTemplate(ui::UiLayout& ui) {
    engine::Engine& engine = ui.engine();
    // The template belongs to the engine and not to this layout, so building the panels again for
    // the same engine must not register it twice.
    if (engine.HasTemplate(NotifySystem::kIconTemplate)) return;
    // The lambda outlives this call, so it captures the engine and makes its own UiLayout for each
    // icon; the ui passed in is a local of BuildEventPanels and would dangle.
    engine.RegisterTemplate(NotifySystem::kIconTemplate, [&engine](engine::GameObject& icon) {
        ui::UiLayout layout(engine);
        auto* rect = icon.AddComponent<engine::UiRect>();
        // Anchors and pivot in the middle make the icon's position an offset from its parent's
        // centre, the same measure as the two stack points below.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = {kIcon, kIcon};
        icon.AddComponent<engine::Image>()->sprite = "button_grey";
        // The margin is 130 * 0.15 = 19.5 on each side, leaving a picture of 91 inside the grey
        // face. It takes no taps itself, so they are left to the icon's button.
        engine::Image& picture = layout.Picture(icon, "Picture", Place::Fill(kIcon * 0.15f), "icon_gift");
        picture.raycastTarget = false;
        auto* notify = icon.AddComponent<NotifyIcon>();
        notify->image = &picture.gameObject();
        icon.AddComponent<engine::Button>()->onClick.AddListener(*notify, [notify] { notify->NotifyButtonClick(); });
        // The wiggle: a short shake of the icon.
        icon.AddComponent<engine::Animator>()->OnTrigger("notify", [&engine, rect] {
            engine.services().tweens->PunchRotation(*rect, 18, 0.5f);
        });
    });
}

void BuildNotifications(ui::UiLayout& ui, engine::GameObject& canvas) {
    // Registered before the NotifySystem is added, so the template its icons are made from already
    // exists.
    RegisterIconTemplate(ui);
    auto* n = canvas.AddComponent<NotifySystem>();
    engine::GameObject& parent = ui.Box(canvas, "Notifications", Place::Fill());
    n->notificationsParent = &parent;
    // Local positions in the canvas: the stack runs down the right edge under the corner buttons.
    const float right = ui::kReference.x / 2 - 24 - kIcon / 2;
    // The points only mark positions, hence the size of 1 by 1. Their centre lies 24 + 65 = 89 in
    // from the right edge, which leaves a margin of 24 beside an icon. The top point is 690 below
    // the upper edge and the start point is on the lower edge.
    engine::GameObject& top = ui.Box(parent, "TopPoint", Place::Center({right, ui::kReference.y / 2 - 690}, {1, 1}));
    engine::GameObject& start = ui.Box(parent, "StartPoint", Place::Center({right, -ui::kReference.y / 2}, {1, 1}));
    n->notificationsTopPoint = &top;
    n->notificationsStartPoint = &start;
    // Measured from centre to centre: 130 + 24 = 154 leaves 24 free between neighbouring icons.
    n->notificationsInterval = kIcon + 24;
}

}  // namespace

// The notification canvas is needed by two builders, as the octopus's stand lives there beside the
// icon stack. The layout helper is only a local; what it builds stays with the engine.
void BuildEventPanels(engine::Engine& engine) {
    ui::UiLayout ui(engine);
    engine::Canvas& notify = ui.Canvas("NotificationCanvas", 1);
    engine::Canvas& panels = ui.Canvas("EventCanvas", 2);
    BuildNotifications(ui, notify.gameObject());
    BuildOctopus(ui, notify.gameObject(), panels.gameObject());
    BuildGifts(ui, panels.gameObject());
    BuildTesla(ui, panels.gameObject());
}

}  // namespace game
