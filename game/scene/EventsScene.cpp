// Laid out in code, with the ids of docs/ui-ids.md.
#include "game/scene/EventsScene.h"

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/events/Dragon.h"
#include "game/events/Ship.h"
#include "game/map/Grid.h"
#include "game/map/MapData.h"
#include "game/map/RoadNetwork.h"
#include "game/services/RateUsPanel.h"
#include "game/services/SaveScreenshot.h"
#include "game/services/SocialPlatforms.h"
#include "game/ui/GUI.h"
#include "game/ui/SceneRefs.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

using engine::TextAlign;
using services::RateUsPanel;
using services::SaveScreenshot;
using services::SocialPlatforms;
using ui::LabelStyle;
using ui::Place;

// Above the ground, the obstacles and the area covers: the ship sails past locked islands in view.
constexpr int kCharacterOrder = 45;
// The picture and the tap collider both take this size, so the ship answers taps over the whole
// square it is drawn in.
constexpr float kShipSize = 48;
const LabelStyle kTitle{64, TextAlign::MiddleCenter, ui::style::kInk, true};
const LabelStyle kBody{42, TextAlign::MiddleCenter, ui::style::kInk, false};
// The achievements' names over their counts: the smallest readable letters, lined up on the left.
const LabelStyle kList{ui::kMinTextUnits, TextAlign::MiddleLeft, ui::style::kInk, false};

// Puts a sprite on the object in the characters' shared order. The size is set here, and callers
// give the object's collider the same numbers by hand, so the two must be changed together.
void AddPicture(engine::GameObject& g, const char* sprite, engine::Vec2 size) {
    auto* r = g.AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = kCharacterOrder;
    r->size = size;
}

// The road system must already be filled, because the ship's place on the map comes from the
// crossroad it names.
void BuildShip(engine::Engine& engine, const MapData& map, const RoadSystem& roads) {
    const ShipStart& start = map.ship();
    const RoadSystem::Crossroad* at = roads.CrossroadByID(start.currentPoint);
    engine::GameObject& g = engine.CreateObject("Ship");
    // When the id matches no crossroad, the ship is still built but keeps the position a new
    // object starts with.
    if (at) g.transform().SetPosition(at->position);
    // The picture is the first child, so turning flips both as the ship's own scale does.
    AddPicture(engine.CreateObject("Picture", &g), "ship", {kShipSize, kShipSize});
    // Tapping the ship is its link control.
    g.AddComponent<engine::BoxCollider2D>()->size = {kShipSize, kShipSize};
    auto* ship = g.AddComponent<Ship>();
    // The same id that chose the position above, so the ship's state and its place on the map
    // agree from the start.
    ship->currentPoint = start.currentPoint;
    ship->previousPoint = start.previousPoint;
    ship->speed = start.speed;
}

// A panel of the services canvas with a title, a body text and a close button; starts hidden.
engine::Text& ServicesPanel(ui::UiLayout& ui, engine::GameObject& canvas, const std::string& id, const char* titleKey,
                            const engine::Object& owner, std::function<void()> close,
                            engine::Ref<engine::GameObject>& root, const LabelStyle& body = kBody) {
    // Between the corner buttons and the zoom buttons above the bar.
    engine::GameObject& panel = ui.Face(canvas, id, Place::Center({0, 50}, {900, 1080}));
    ui.Landscape(panel, Place::Center({}, {900, 1080}));  // in the middle of a landscape window's height
    // The control's id comes from the panel's, for example SocialPlatforms.leaderboardPanel.Close.
    // The callback is moved, so it must not be used after this call.
    ui.TitleAndClose(panel, titleKey, id + ".Close", owner, std::move(close));
    // Inside the face's light interior.
    engine::Text& text = ui.Label(panel, "Body", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -50}, {-140, -220}}, body);
    // Hidden only once its parts are in place. The caller gets two results: the panel through
    // root, to show and hide it, and the body text as the return value, to fill it.
    panel.SetActive(false);
    root = &panel;
    return text;
}

// Builds the notice that the dragon has no new offer and hands it to the dragon. It has no close
// button, so showing and hiding it is left to whoever holds noNewOfferPanel.
void BuildDragonPanel(ui::UiLayout& ui, engine::GameObject& canvas, Dragon& dragon) {
    engine::Image& face = ui.Picture(canvas, "Dragon.noNewOfferPanel", Place::Center({0, 300}, {760, 300}), "panel_light");
    // The face is stretched to the full 760 by 300 instead of keeping the sprite's proportions.
    face.preserveAspect = false;
    // The notice has nothing to press, so its face does not catch taps.
    face.raycastTarget = false;
    ui.Id(face.gameObject(), "Dragon.noNewOfferPanel");
    ui.Localized(face.gameObject(), "Text", Place::Fill(30), kBody, "STRING_DRAGON_NO_OFFER");
    dragon.noNewOfferPanel = &face.gameObject();
}

// The more panel steps aside while one of its screens shows, and comes back when it closes.
void StepAside(Voltmere::GUI* gui, const engine::Ref<engine::GameObject>& screen) {
    // Tests the screen itself, so it has to run after the call that shows it. If that call did not
    // bring the screen up, the more panel stays where it is. This plays the animation only and
    // does not touch morePanelOpen itself, which ComeBack relies on.
    if (gui && screen && screen->activeSelf()) Fire(gui->morePanelAnim, "Hide");
}
// Plays the return only while the GUI still counts the more panel as open. If it was closed in the
// meantime, closing the screen does not bring it back.
void ComeBack(Voltmere::GUI* gui) {
    if (gui && gui->morePanelOpen) Fire(gui->morePanelAnim, "Show");
}

// The achievements screen's arrows under its list, and the page number between them.
void AchievementsPages(ui::UiLayout& ui, SocialPlatforms& social) {
    // Both achievementsPanel and achievementsText are used without a check here, so the
    // achievements panel must be built first.
    engine::GameObject& panel = *social.achievementsPanel;
    // The list stands between the title and the arrows.
    if (auto* list = social.achievementsText->gameObject().GetComponent<engine::UiRect>()) {
        // Replaces the size and offset given by ServicesPanel. On the 1080 high panel the text
        // shrinks from 860 to 740 units and its centre moves from -50 to -5, so the margin below
        // it grows from 60 to 165 and leaves room for the row of arrows.
        list->sizeDelta = {-140, -340};
        list->SetAnchoredPosition({0, -5});
    }
    const engine::Vec2 arrow{130, 110};
    ui.IconButton(panel, "SocialPlatforms.PreviousAchievementsPage", Place::At({0.5f, 0}, {-300, 40}, arrow), "button_blue",
                  "icon_back", nullptr, social, [s = &social] { s->TurnAchievementsPage(-1); });
    ui.IconButton(panel, "SocialPlatforms.NextAchievementsPage", Place::At({0.5f, 0}, {300, 40}, arrow), "button_blue",
                  "icon_forward", nullptr, social, [s = &social] { s->TurnAchievementsPage(1); });
    // 400 wide around the middle, so it reaches from -200 to 200. The arrows are 130 wide at -300
    // and 300, with inner edges at -235 and 235, which leaves 35 units on either side.
    engine::Text& number = ui.Label(panel, "PageNumber", Place::At({0.5f, 0}, {0, 40}, {400, 110}),
                                    LabelStyle{44, TextAlign::MiddleCenter, ui::style::kInk, true});
    ui.Id(number.gameObject(), "SocialPlatforms.achievementsPageText");
    social.achievementsPageText = &number;
}

// Builds both screens first and then the buttons that open them. The GUI may be absent: its
// pointer is captured by the callbacks as it is, and StepAside and ComeBack do the null check.
void BuildSocialScreens(ui::UiLayout& ui, engine::GameObject& canvas, SocialPlatforms& social) {
    Voltmere::GUI* gui = ui.engine().FindObjectOfType<Voltmere::GUI>();
    // The order of the close callback matters to the eye: the screen is hidden first, then the
    // more panel returns. ServicesPanel fills achievementsPanel during this call, so
    // AchievementsPages can run right after it.
    social.achievementsText = &ServicesPanel(ui, canvas, "SocialPlatforms.achievementsPanel", "STRING_PANEL_ACHIEVEMENTS",
                                             social, [s = &social, gui] { s->HideAchivementsUI(); ComeBack(gui); },
                                             social.achievementsPanel, kList);
    ui.Id(social.achievementsText->gameObject(), "SocialPlatforms.achievementsText");
    AchievementsPages(ui, social);
    social.leaderboardText = &ServicesPanel(ui, canvas, "SocialPlatforms.leaderboardPanel", "STRING_PANEL_LEADERBOARD",
                                            social, [s = &social, gui] { s->HideLeaderBoardUI(); ComeBack(gui); },
                                            social.leaderboardPanel);
    ui.Id(social.leaderboardText->gameObject(), "SocialPlatforms.leaderboardText");
    engine::GameObject* more = gui ? gui->morePanel.get() : nullptr;
    // Without a more panel the two screens still exist and can be shown by code, but no buttons
    // are made for them here.
    if (!more) return;
    // Side by side under the prestige and contact buttons, wide and low enough for their captions.
    const auto services = [&](const char* id, float x, const char* icon, const char* caption, std::function<void()> show) {
        // With centres at -215 and 215 and a width of 400, the buttons cover -415 to -15 and 15 to
        // 415, a gap of 30 between them. The landscape layout below changes the height only.
        engine::Button& button = ui.IconButton(*more, id, Place::At({0.5f, 1}, {x, -600}, {400, 150}), "button_green", icon,
                                               caption, social, std::move(show));
        ui.Landscape(button.gameObject(), Place::At({0.5f, 1}, {x, -ui::kLandscapeMoreRows[1]}, {400, 150}));
    };
    // Show first, then step aside: StepAside looks at whether the panel is active, so in the other
    // order the more panel would stay in front of the player.
    services("SocialPlatforms.ShowAchivementsUI", -215, "icon_trophy", "STRING_PANEL_ACHIEVEMENTS", [s = &social, gui] {
        s->ShowAchivementsUI();
        StepAside(gui, s->achievementsPanel);
    });
    services("SocialPlatforms.ShowLeaderBoardUI", 215, "icon_star", "STRING_PANEL_LEADERBOARD", [s = &social, gui] {
        s->ShowLeaderBoardUI();
        StepAside(gui, s->leaderboardPanel);
    });
}

// The share button sits with the corner buttons; it and they leave the picture.
void BuildShare(ui::UiLayout& ui, engine::GameObject& canvas, SaveScreenshot& share) {
    engine::Button& button = ui.IconButton(ui.EdgeColumn(canvas), "SaveScreenshot.ButtonShare", ui::CornerButton(3),
                                           "button_grey", "icon_share", nullptr, share, [s = &share] { s->ButtonShare(); });
    ui.Landscape(button.gameObject(), ui::LandscapeCornerButton(3));
    // The service keeps the button itself, while the list of things to hide below keeps its game
    // object.
    share.buttonShare = &button;
    engine::Text& logo = ui.Localized(canvas, "SaveScreenshot.logo", Place::At({0.5f, 0}, {0, 120}, {900, 140}),
                                      LabelStyle{96, TextAlign::MiddleCenter, ui::style::kGold, true},
                                      "STRING_SHARE_LOGO");
    ui.Id(logo.gameObject(), "SaveScreenshot.logo");
    share.logo = &logo.gameObject();
    share.hiddenDuringCapture.push_back(&button.gameObject());
    const engine::UiIds& ids = ui.engine().services().ui->ids();
    // The ids are looked up once, now, and one that is not found is skipped silently. The HUD must
    // therefore be built before this, or its widgets would stay in the shared picture. A new HUD
    // widget that should not appear there needs its id, or that of a parent, in this list.
    for (const char* id : {"GUI.hudCanvas", "GUI.MuteSound", "GUI.HelpPanel", "GUI.MorePanel",
                           "CameraMovement.ZoomInCamera", "CameraMovement.ZoomOutCamera"}) {
        if (engine::GameObject* g = ids.Find(id)) share.hiddenDuringCapture.push_back(g);
    }
}

// The rating button in the HUD's rating panel, and the octopus's speech bubbles over the screen's
// centre, where the camera brings the octopus.
void BuildRating(ui::UiLayout& ui, engine::GameObject& canvas, RateUsPanel& rating) {
    Voltmere::GUI* gui = ui.engine().FindObjectOfType<Voltmere::GUI>();
    // The text and the button need the HUD's rating panel and are left out without it. The
    // octopus's bubbles below are built either way.
    if (engine::GameObject* panel = gui ? gui->rateUsPanel.get() : nullptr) {
        // Anchored to the upper 60 percent of the panel, since the rating button stands at the
        // bottom edge.
        ui.Localized(*panel, "Text", Place{{0, 0.4f}, {1, 1}, {0.5f, 0.5f}, {0, -80}, {-80, -200}}, kBody,
                     "STRING_RATE_TEXT");
        ui.IconButton(*panel, "RateUsPanel.Rate", Place::At({0.5f, 0}, {0, 60}, {240, 240}), "button_green",
                      "icon_star", "STRING_RATE_BUTTON", rating, [r = &rating] { r->Rate(); });
    }
    engine::GameObject& standard = ui.Box(canvas, "RateUsPanel.octopusStandardQuote", Place::Center({0, 200}, {10, 10}));
    ui.Id(standard, "RateUsPanel.octopusStandardQuote");
    rating.octopusStandardQuote = &standard;
    engine::Image& bubble = ui.Picture(canvas, "RateUsPanel.octopusNomNomQuote", Place::Center({0, 220}, {620, 260}),
                                       "panel_light");
    bubble.preserveAspect = false;
    // Neither the bubble nor the biscuits catch taps, as there is nothing in them to press.
    bubble.raycastTarget = false;
    ui.Id(bubble.gameObject(), "RateUsPanel.octopusNomNomQuote");
    // The biscuits in a row over the typed dots.
    engine::Text& nomNom = ui.Label(bubble.gameObject(), "NomNom", Place::Fill(20),
                                    LabelStyle{56, TextAlign::LowerCenter, ui::style::kInk, true});
    ui.Id(nomNom.gameObject(), "RateUsPanel.nomNomText");
    for (size_t i = 0; i < RateUsPanel::kBiscuitCount; ++i) {
        // Centres the row whatever the count. With three biscuits the factors are -1, 0 and 1,
        // giving x of -150, 0 and 150; at 130 wide they stand 20 units apart.
        const float x = (float(i) - 0.5f * float(RateUsPanel::kBiscuitCount - 1)) * 150;
        engine::Image& biscuit = ui.Picture(nomNom.gameObject(), "Biscuit", Place::Center({x, 30}, {130, 130}), "biscuit");
        biscuit.raycastTarget = false;
        ui.Id(biscuit.gameObject(), "RateUsPanel.biscuits." + std::to_string(i));
        // Each starts hidden, so they can be revealed one at a time. They are children of the
        // typed text and disappear along with it.
        biscuit.gameObject().SetActive(false);
        // Pushed in the order of the loop, so the index in this list equals the number in the
        // biscuit's id.
        rating.biscuits.push_back(&biscuit.gameObject());
    }
    engine::Text& moar = ui.Localized(bubble.gameObject(), "Moar", Place::Fill(20), kTitle, "STRING_RATE_MOAR");
    ui.Id(moar.gameObject(), "RateUsPanel.moarText");
    rating.nomNomText = &nomNom;
    rating.moarText = &moar;
    rating.octopusNomNomQuote = &bubble.gameObject();
    bubble.gameObject().SetActive(false);
}

}  // namespace

void BuildEvents(engine::Engine& engine, const MapData& map) {
    engine::GameObject& network = engine.CreateObject("RoadNetwork");
    auto* roads = network.AddComponent<RoadNetwork>();
    // Filled before BuildShip, which looks up the ship's crossroad in it.
    roads->roadSystem = RoadSystem::FromMap(map);
    BuildShip(engine, map, roads->roadSystem);

    engine::GameObject& dragonObject = engine.CreateObject("Dragon");
    dragonObject.transform().SetPosition(Grid::Centre(map.dragon()));
    // Unlike the ship, the dragon carries its picture on its own object. The collider below
    // repeats the 32 by 32 size so that the tap area matches it.
    AddPicture(dragonObject, "dragon", {32, 32});
    dragonObject.AddComponent<engine::BoxCollider2D>()->size = {32, 32};
    auto* dragon = dragonObject.AddComponent<Dragon>();

    ui::UiLayout ui(engine);
    engine::Canvas& canvas = ui.Canvas("EventsCanvas", 1);
    BuildDragonPanel(ui, canvas.gameObject(), *dragon);
}

// Puts the three services on one holder object. The achievements, leaderboard and rating bubbles
// share one canvas, while the share button and the logo get their own.
void BuildServices(engine::Engine& engine, const MapData& map) {
    ui::UiLayout ui(engine);
    engine::Canvas& canvas = ui.Canvas("ServicesCanvas", 4);
    engine::GameObject& holder = engine.CreateObject("SocialPlatforms");
    auto* social = holder.AddComponent<SocialPlatforms>();
    BuildSocialScreens(ui, canvas.gameObject(), *social);
    auto* share = holder.AddComponent<SaveScreenshot>();
    engine::Canvas& main = ui.Canvas("ShareCanvas", 0);
    BuildShare(ui, main.gameObject(), *share);

    auto* rating = holder.AddComponent<RateUsPanel>();
    // An empty object that only marks the octopus's cell on the map, giving the rating service a
    // position to refer to.
    engine::GameObject& octopusSpot = engine.CreateObject("OctopusSpot");
    octopusSpot.transform().SetPosition(Grid::Centre(map.octopus()));
    rating->octopus = &octopusSpot;
    BuildRating(ui, canvas.gameObject(), *rating);
}

}  // namespace game
