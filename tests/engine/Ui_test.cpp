// The UI model: canvas scaling, rectangle layout, hit order, panels, ids and press-by-id.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "UiTestKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/ClearPlace.h"

using namespace engine;
using uikit::UiScene;

TEST(Canvas, ScalesLikeACanvasScaler) {
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {1080, 1920, 0.5f, 1.0f},    {540, 960, 0.5f, 0.5f},      {1080, 2400, 0.0f, 1.0f},
        {1080, 2400, 1.0f, 1.25f},   {1440, 1920, 0.5f, 1.1547f}, {720, 1920, 0.0f, 0.6667f},
    };
    for (const auto& c : cases) {
        UiScene s;
        s.engine.services().screen->width = c.w;
        s.engine.services().screen->height = c.h;
        auto* canvas = s.canvas->GetComponent<Canvas>();
        canvas->matchWidthOrHeight = c.match;
        // The match value blends the width and height ratios by their logarithms, not as a plain
        // average. At 1440 x 1920 the ratios to the 1080 x 1920 reference are 1.3333 and 1, and a
        // match of 0.5 gives the square root of 1.3333, which is 1.1547; a plain average would
        // give 1.1667. Match 0 takes the width ratio alone, match 1 the height ratio.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3) << c.w << "x" << c.h << " match " << c.match;
        // The canvas size is in canvas units, so multiplying by the scale must give the screen's
        // pixels back.
        EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), float(c.w), 1e-2);
    }
}

// Fit keeps the whole reference on screen whatever the shape; the cap holds a large window at it.
TEST(Canvas, FitKeepsTheReferenceOnScreenUpToTheMaximumScale) {
    struct Case {
        int w, h;
        // A maxScale of 0 sets no cap. With a cap of 1, the 2160 x 3840 screen, whose ratios are
        // both 2, stays at 1.
        float maxScale, scale;
    } cases[] = {
        {540, 960, 0, 0.5f},      {1280, 720, 0, 0.375f},  {360, 780, 0, 0.3333f},
        {3840, 2160, 1, 1.0f},    {2160, 3840, 1, 1.0f},   {1080, 1920, 0.8f, 0.8f},
    };
    for (const auto& c : cases) {
        UiScene s;
        s.engine.services().screen->width = c.w;
        s.engine.services().screen->height = c.h;
        auto* canvas = s.canvas->GetComponent<Canvas>();
        canvas->fitReference = true;
        canvas->matchWidthOrHeight = 0.5f;  // not used while fitting
        canvas->maxScaleFactor = c.maxScale;
        // Fitting takes the smaller of the two ratios: 1280 x 720 gives 1.185 by width and 0.375
        // by height, so 0.375.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3) << c.w << "x" << c.h;
        // The axis that did not set the scale gets room to spare: 1280 pixels at 0.375 are about
        // 3413 units across, while the height is just 1920. Hence at least the reference, less a
        // little for rounding.
        EXPECT_GE(canvas->size().x, 1080 - 1e-2) << c.w << "x" << c.h;
        EXPECT_GE(canvas->size().y, 1920 - 1e-2) << c.w << "x" << c.h;
    }
}

// The canvas covers the safe area only: the status bar and the gesture bar keep its controls.
TEST(Canvas, LiesInTheSafeAreaClearOfTheSystemBars) {
    UiScene s;
    Screen& screen = *s.engine.services().screen;
    screen.width = 1000;
    screen.height = 2000;
    // Insets are in screen pixels. They leave a safe area 960 wide and 1800 high, with its
    // lower-left corner at (0, 80).
    screen.insets = {.top = 120, .bottom = 80, .left = 0, .right = 40};
    auto* canvas = s.canvas->GetComponent<Canvas>();
    canvas->fitReference = true;
    EXPECT_NEAR(canvas->scaleFactor(), 960.0f / 1080, 1e-4);  // the safe width, 960, is the narrower
    // The canvas size, read as a point, is its upper-right corner. It must land at 1000 - 40
    // across and 2000 - 120 up.
    const Vec2 top = canvas->CanvasToScreen(canvas->size());
    EXPECT_NEAR(top.x, 960, 1e-2);
    EXPECT_NEAR(top.y, 1880, 1e-2);
    const Vec2 corner = canvas->CanvasToScreen({0, 0});
    EXPECT_NEAR(corner.y, 80, 1e-3);
    // Going back, the bottom inset comes off before the scale is divided out: 580 - 80 leaves 500
    // pixels.
    const Vec2 back = canvas->ScreenToCanvas({100, 580});
    EXPECT_NEAR(back.x, 100 / canvas->scaleFactor(), 1e-2);
    EXPECT_NEAR(back.y, 500 / canvas->scaleFactor(), 1e-2);
    auto* b = s.AddButton("Corner", 0, 0, 200, 100);
    const Rect r = b->object->GetComponent<UiRect>()->ScreenRect();
    EXPECT_NEAR(r.y, 80, 1e-3);
    EXPECT_EQ(s.ui().ButtonAt({20, 90}), b->button);
    EXPECT_EQ(s.ui().ButtonAt({20, 40}), nullptr) << "under the gesture bar lies the map";
}

// A small button takes a finger's width around its picture (44 points, a point being pixels per
// point screen pixels); a later sibling still lies on top of it.
TEST(UiHit, ASmallButtonTakesAFingersWidth) {
    UiScene s;
    s.engine.services().screen->pixelsPerPoint = 2;  // 88 pixels a finger
    auto* small = s.AddButton("Small", 500, 500, 40, 40);
    auto* big = s.AddButton("Big", 500, 700, 200, 200);
    // The picture is centred on (520, 520), so its touch area runs from 476 to 564 on both axes:
    // 478 is inside, 474 outside, and 563 just inside the upper edge.
    EXPECT_EQ(s.ui().ButtonAt({478, 480}), small->button) << "inside the 88-pixel area about its centre";
    EXPECT_EQ(s.ui().ButtonAt({474, 480}), nullptr);
    EXPECT_EQ(s.ui().ButtonAt({520, 563}), small->button);
    const auto entry = s.ui().Describe("Small");
    EXPECT_FALSE(entry.has_value()) << "no id registered";
    // Describe looks controls up by registered id, not by object name, so it has an answer only
    // from here on.
    s.ui().ids().Register("Small", *small->object);
    const Rect touch = s.ui().Describe("Small")->touchRect;
    EXPECT_FLOAT_EQ(touch.width, 88);
    EXPECT_FLOAT_EQ(touch.x, 476);
    // The large one keeps its own rectangle; the small one's area reaches under nothing of it.
    EXPECT_EQ(s.ui().ButtonAt({600, 701}), big->button);
    // The tap lands 22 pixels left of the picture and 20 below it, so a real press must use the
    // same enlarged area as ButtonAt.
    s.Tap({478, 480});
    EXPECT_EQ(small->clicks, 1);
    // A neighbour's picture inside the area keeps its own touches; the area takes the rest.
    auto* neighbour = s.AddButton("Neighbour", 560, 500, 40, 40);  // its area reaches from 536
    // The neighbour's centre is at x = 580, so its area starts at 536 and takes in 538. The small
    // button's picture ends at 540, and a picture wins over an area.
    EXPECT_EQ(s.ui().ButtonAt({538, 520}), small->button) << "on its own picture, under the later one's area";
    // Here x = 550 lies between the pictures, which end at 540 and begin at 560, but inside both
    // areas, so sibling order decides.
    EXPECT_EQ(s.ui().ButtonAt({550, 520}), neighbour->button) << "off both pictures: the later one's area";
    EXPECT_EQ(s.ui().ButtonAt({562, 520}), neighbour->button);
}

TEST(UiRect, AnchorsPivotAndScalePlaceTheRectangle) {
    UiScene s;
    GameObject& panel = s.engine.CreateObject("Panel", s.canvas);
    auto* pr = panel.AddComponent<UiRect>();
    pr->anchorMin = {0, 0};
    pr->anchorMax = {1, 0.5f};  // bottom half, stretched
    // With the anchors apart, sizeDelta is added to the span between them: 1080 - 100 gives 980
    // across, and 0 keeps the 960 of the lower half.
    pr->sizeDelta = {-100, 0};  // 50 in from each side
    const Rect p = pr->CanvasRect();
    EXPECT_FLOAT_EQ(p.x, 50);
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_FLOAT_EQ(p.width, 980);
    EXPECT_FLOAT_EQ(p.height, 960);

    GameObject& child = s.engine.CreateObject("Child", &panel);
    auto* cr = child.AddComponent<UiRect>();
    // With both anchors on one point, sizeDelta is the size itself. The point is (1030, 960) on
    // the canvas, and the pivot makes the local position place the child's own top-right corner.
    cr->anchorMin = cr->anchorMax = {1, 1};  // top-right corner of the panel
    cr->pivot = {1, 1};
    cr->sizeDelta = {200, 100};
    child.transform().SetLocalPosition({-10, -20, 0});
    Rect c = cr->CanvasRect();
    EXPECT_FLOAT_EQ(c.x, 1030 - 10 - 200);
    EXPECT_FLOAT_EQ(c.y, 960 - 20 - 100);

    panel.transform().SetLocalScale({0.5f, 0.5f, 1});  // about the panel's pivot (its centre)
    c = cr->CanvasRect();
    EXPECT_FLOAT_EQ(c.width, 100);
    // The panel's centre is at x = 540 and its right edge 490 from there. The child's left edge
    // lay 490 - 10 - 200 = 280 right of the centre; half of that is 140, so it moves to 680.
    EXPECT_FLOAT_EQ(c.x, 540 + (490 - 10 - 200) * 0.5f);
}

TEST(UiHit, LaterSiblingsAndChildrenAreOnTop) {
    UiScene s;
    auto* back = s.AddButton("Back", 0, 0, 500, 500);
    auto* front = s.AddButton("Front", 100, 100, 200, 200);
    // Being a child of Back, it comes after Back but before Front in hierarchy order, although it
    // was created last.
    auto* inner = s.AddButton("Inner", 50, 50, 50, 50, back->object);  // child of the earlier sibling
    EXPECT_EQ(s.ui().ButtonAt({150, 150}), front->button);
    EXPECT_EQ(s.ui().ButtonAt({60, 60}), inner->button);
    EXPECT_EQ(s.ui().ButtonAt({400, 50}), back->button);
    EXPECT_EQ(s.ui().ButtonAt({700, 700}), nullptr);

    // A canvas with a higher sorting order lies above, whatever the creation order.
    GameObject& under = s.engine.CreateObject("Under");
    // This canvas is made last and its button has the same rectangle as Front, so only the sorting
    // order of -1 can keep it below.
    under.AddComponent<Canvas>()->sortingOrder = -1;
    s.AddButton("UnderButton", 100, 100, 200, 200, &under);
    EXPECT_EQ(s.ui().ButtonAt({150, 150}), front->button);
}

TEST(UiHit, TextLabelsPassTouchesToTheirButton) {
    UiScene s;
    auto* b = s.AddButton("B", 0, 0, 300, 100);
    GameObject& label = s.Rect("Label", 0, 0, 300, 100, b->object);
    // The label covers the whole button and accepts raycasts, so the touch must still end at the
    // parent's button and not at the text.
    label.AddComponent<Text>()->raycastTarget = true;
    EXPECT_EQ(s.ui().ButtonAt({10, 10}), b->button);
}

TEST(UiPress, FingerPressHoldReleaseClick) {
    UiScene s;
    auto* b = s.AddButton("B", 0, 0, 300, 300);
    s.input().PointerDown(0, {100, 100});
    s.Frame();
    EXPECT_EQ(b->presses, 1);
    EXPECT_EQ(s.ui().selected(), b->object);
    EXPECT_TRUE(b->button->pressed());
    s.Frame();
    s.Frame();
    // Three frames have run with the finger down, but only two holds are counted: the frame that
    // presses sends no hold.
    EXPECT_EQ(b->holds, 2);
    // The finger has slid 20 pixels but is still over the button, so lifting it counts as a click.
    s.input().PointerUp(0, {120, 100});
    s.Frame();
    EXPECT_EQ(b->releases, 1);
    EXPECT_EQ(b->clicks, 1);
    EXPECT_FALSE(b->button->pressed());
}

TEST(UiPress, LiftingOffTheButtonReleasesWithoutClick) {
    UiScene s;
    auto* b = s.AddButton("B", 0, 0, 300, 300);
    s.input().PointerDown(0, {100, 100});
    s.input().PointerMove(0, {800, 800});
    // Down, move and up are all handed in before a frame runs. The press must still be seen once,
    // and lifting outside the 300-pixel button gives the release but no click.
    s.input().PointerUp(0, {800, 800});
    s.Frame();
    s.Frame();
    s.Frame();
    EXPECT_EQ(b->presses, 1);
    EXPECT_EQ(b->releases, 1);
    EXPECT_EQ(b->clicks, 0);
}

TEST(UiPress, NonInteractableButtonBlocksTheMapButDoesNothing) {
    UiScene s;
    auto* b = s.AddButton("B", 0, 0, 300, 300);
    b->button->interactable = false;
    s.Tap({100, 100});
    EXPECT_EQ(b->presses + b->clicks, 0);
    EXPECT_EQ(s.ui().selected(), nullptr);
    // The button still takes the hit even though it does nothing, which is what stops the touch
    // from reaching whatever lies behind it.
    EXPECT_NE(s.ui().HitTest({100, 100}), nullptr);
}

// A locked control answers (a shake, a sound) without working: by finger and by id alike.
TEST(UiPress, NonInteractableButtonHearsTheRefusalOnly) {
    UiScene s;
    auto* b = s.AddButton("B", 0, 0, 300, 300);
    s.ui().ids().Register("Test.B", *b->object);
    int refused = 0;
    b->button->onRefused.AddListener([&] { ++refused; });
    b->button->interactable = false;
    s.Tap({100, 100});
    EXPECT_FALSE(s.ui().PressById("Test.B").ok);
    // One refusal comes from the tap and one from the press by id.
    EXPECT_EQ(refused, 2);
    b->button->interactable = true;
    s.Tap({100, 100});
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(b->clicks, 1);
}

TEST(UiPanel, HiddenPanelTakesNoInputAndHidesItsControls) {
    UiScene s;
    // It fills the screen beneath the panel, so a touch that the panel lets through shows up as a
    // click here. It has no id, so it never appears among the visible entries.
    auto* mapButton = s.AddButton("Under", 0, 0, 1080, 1920);
    GameObject& panel = s.Rect("Panel", 0, 0, 1080, 1000);
    auto* anim = panel.AddComponent<Animator>();
    anim->MakePanel(true);
    auto* inPanel = s.AddButton("InPanel", 100, 100, 300, 300, &panel);
    s.ui().ids().Register("Test.InPanel", *inPanel->object);

    EXPECT_EQ(s.ui().ButtonAt({150, 150}), inPanel->button);
    // No frame runs between the trigger and the checks below: the state changes at once, and hit
    // testing goes by the state, not by how far the motion has got.
    anim->SetTrigger("Hide");
    EXPECT_EQ(anim->panelState(), PanelState::Hiding);
    EXPECT_EQ(s.ui().ButtonAt({150, 150}), mapButton->button) << "a hiding panel is already out of the way";
    s.Tap({150, 150});
    EXPECT_EQ(inPanel->clicks, 0);
    EXPECT_EQ(mapButton->clicks, 1);
    EXPECT_TRUE(s.ui().VisibleEntries().empty()) << "its controls are not listed";
    EXPECT_FALSE(s.ui().PressById("Test.InPanel").ok);

    anim->SetTrigger("Show");
    EXPECT_EQ(anim->panelState(), PanelState::Showing);
    // A panel on its way in already counts as visible: its control is listed and can be pressed by
    // id before any frame has moved it.
    ASSERT_EQ(s.ui().VisibleEntries().size(), 1u);
    EXPECT_TRUE(s.ui().PressById("Test.InPanel").ok);
    EXPECT_EQ(inPanel->clicks, 1);
}

// However a group is hidden, a touch, the visible list and the draw list agree on it.
TEST(UiPanel, EveryWayOfHidingAGroupHidesItForTouchListAndDraw) {
    struct Case {
        const char* how;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*hide)(GameObject& group);
    } cases[] = {
        {"inactive", [](GameObject& g) { g.SetActive(false); }},
        {"disabled inner canvas", [](GameObject& g) { g.AddComponent<Canvas>()->SetEnabled(false); }},
        {"hidden panel", [](GameObject& g) { g.AddComponent<Animator>()->MakePanel(false); }},
    };
    for (const Case& c : cases) {
        UiScene s;
        auto* under = s.AddButton("Under", 0, 0, 1080, 1920);
        GameObject& group = s.Rect("Group", 0, 0, 1080, 1000);
        auto* card = s.AddButton("Card", 100, 100, 300, 300, &group);
        s.ui().ids().Register("Test.Card", *card->object);
        // The group is hidden after its card was registered, so the id is still known and the
        // press below must fail because the card is hidden.
        c.hide(group);
        s.Frame();
        EXPECT_EQ(s.ui().ButtonAt({150, 150}), under->button) << c.how;
        EXPECT_TRUE(s.ui().VisibleEntries().empty()) << c.how;
        EXPECT_FALSE(s.ui().PressById("Test.Card").ok) << c.how;
        std::vector<UiDrawItem> items;
        s.ui().CollectDrawList(items);
        // The button underneath may still be drawn, so the list need not be empty; only the card
        // has to be missing from it.
        for (const UiDrawItem& item : items) EXPECT_NE(item.graphic->gameObject().name(), "Card") << c.how;
        s.Tap({150, 150});
        EXPECT_EQ(card->clicks, 0) << c.how;
        EXPECT_EQ(under->clicks, 1) << c.how;
    }
}

TEST(UiIds, PressByIdRefusesWhatAFingerCouldNotPress) {
    UiScene s;
    auto* ok = s.AddButton("Ok", 0, 0, 100, 100);
    auto* off = s.AddButton("Off", 200, 0, 100, 100);
    auto* dull = s.AddButton("Dull", 400, 0, 100, 100);
    auto* under = s.AddButton("Under", 600, 0, 100, 100);
    // Cover spans 550 to 850 across and was created after Under, which spans 600 to 700, so it
    // lies on top. An image without a button is enough to block a press.
    auto* cover = s.Rect("Cover", 550, 0, 300, 300).AddComponent<Image>();
    GameObject& plain = s.Rect("PlainText", 0, 500, 100, 100);
    plain.AddComponent<Text>()->text = "HI";
    off->object->SetActive(false);
    dull->button->interactable = false;
    auto& ids = s.ui().ids();
    ids.Register("T.Ok", *ok->object);
    ids.Register("T.Off", *off->object);
    ids.Register("T.Dull", *dull->object);
    ids.Register("T.Under", *under->object);
    ids.Register("T.text", plain);
    struct Case {
        const char* id;
        const char* error;
    } cases[] = {{"T.Nope", "unknown id"},           {"T.Off", "is hidden"},
                 {"T.Dull", "is not interactable"}, {"T.Under", "is covered by Cover"},
                 {"T.text", "is not a button"}};
    for (const auto& c : cases) {
        const PressResult r = s.ui().PressById(c.id);
        EXPECT_FALSE(r.ok) << c.id;
        // Only a part of the message is compared, so the error may say more around it.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.id << ": " << r.error;
    }
    EXPECT_EQ(off->clicks + dull->clicks + under->clicks, 0);
    (void)cover;

    // No frame runs before the checks: a press by id sends press, release and click within the
    // call, and selects the button as a finger would.
    const PressResult r = s.ui().PressById("T.Ok");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(ok->presses, 1);
    EXPECT_EQ(ok->releases, 1);
    EXPECT_EQ(ok->clicks, 1);
    EXPECT_EQ(s.ui().selected(), ok->object);
}

TEST(UiIds, SecondRegistrationIsAnErrorAndKeepsTheFirst) {
    UiScene s;
    GameObject& a = s.Rect("A", 0, 0, 10, 10);
    GameObject& b = s.Rect("B", 0, 0, 10, 10);
    // The capture has to exist before the second registration, since that call logs the error
    // counted below.
    LogCapture log;
    EXPECT_TRUE(s.ui().ids().Register("GUI.moneyText", a));
    EXPECT_FALSE(s.ui().ids().Register("GUI.moneyText", b));
    EXPECT_EQ(log.Count("registered twice"), 1) << log.Joined();
    EXPECT_EQ(s.ui().ids().Find("GUI.moneyText"), &a);

    s.engine.Destroy(a);
    s.Frame();
    EXPECT_EQ(s.ui().ids().Find("GUI.moneyText"), nullptr) << "a destroyed object reads as absent";
    EXPECT_TRUE(s.ui().ids().Register("GUI.moneyText", b)) << "a reloaded scene registers again";
}

TEST(UiIds, ListsVisibleControlsAndTextsInIdOrder) {
    UiScene s;
    auto* b = s.AddButton("Sell", 0, 0, 100, 100);
    // The button has no text of its own; its entry's text, SELL, comes from this child.
    s.Rect("Label", 0, 0, 100, 100, b->object).AddComponent<Text>()->text = "SELL";
    GameObject& money = s.Rect("Money", 0, 200, 100, 100);
    money.AddComponent<Text>()->text = "1.23k";
    GameObject& gone = s.Rect("Gone", 0, 400, 100, 100);
    gone.AddComponent<Text>()->text = "x";
    gone.SetActive(false);
    s.ui().ids().Register("GUI.moneyText", money);
    s.ui().ids().Register("GUI.SellPower", *b->object);
    s.ui().ids().Register("GUI.goneText", gone);
    // Ids sort by character code, where capitals come before small letters: GUI.SellPower precedes
    // GUI.moneyText although it was registered later. The inactive text is left out.
    const auto list = s.ui().VisibleEntries();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "GUI.SellPower");
    EXPECT_EQ(list[0].kind, "button");
    EXPECT_EQ(list[0].text, "SELL");
    EXPECT_TRUE(list[0].interactable);
    EXPECT_EQ(list[1].id, "GUI.moneyText");
    EXPECT_EQ(list[1].text, "1.23k");
    // Describe still answers for a hidden control and marks it as not visible, unlike for an
    // unknown id, where it returns nothing.
    const auto goneEntry = s.ui().Describe("GUI.goneText");
    ASSERT_TRUE(goneEntry);
    EXPECT_FALSE(goneEntry->visible);
}

TEST(UiDraw, DrawListFollowsHierarchyOrderAndPanelMotion) {
    UiScene s;
    s.AddButton("Back", 0, 0, 100, 100);
    GameObject& panel = s.Rect("Panel", 0, 0, 1080, 800);
    panel.AddComponent<Image>();
    auto* anim = panel.AddComponent<Animator>();
    anim->MakePanel(false, PanelMotion::SlideUp, 0.5f);
    s.AddButton("InPanel", 100, 100, 200, 200, &panel)->button->interactable = false;
    std::vector<UiDrawItem> items;
    s.ui().CollectDrawList(items);
    ASSERT_EQ(items.size(), 1u) << "a hidden panel draws nothing";
    EXPECT_EQ(items[0].graphic->gameObject().name(), "Back");

    anim->SetTrigger("Show");
    s.Frame();
    for (int i = 0; i < 15; ++i) s.Frame();  // a quarter second: half way
    // The vector still holds the item from the first call. A size of 3 shows that collecting
    // replaces the old contents; appending would give 4.
    s.ui().CollectDrawList(items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].graphic->gameObject().name(), "Panel");
    EXPECT_EQ(items[2].graphic->gameObject().name(), "InPanel");
    // The expected place is worked out from the panel's own progress, so the test does not hang on
    // the exact frame count. At a progress of 0.5 the ease gives 0.75, which puts the 800-high
    // panel at -200 and its button, 100 up inside it, at -100.
    const float k = Evaluate(Ease::OutQuad, anim->panelProgress());
    EXPECT_NEAR(items[1].screenRect.y, -(1 - k) * 800, 1e-3);
    EXPECT_NEAR(items[2].screenRect.y, 100 - (1 - k) * 800, 1e-3);
    // The button was made non-interactable above, and the draw item carries that as dimmed.
    EXPECT_TRUE(items[2].dimmed);

    anim->MakePanel(true, PanelMotion::Fade, 0.5f);
    anim->SetTrigger("Hide");
    for (int i = 0; i < 15; ++i) s.Frame();
    s.ui().CollectDrawList(items);
    // A hiding panel takes no touches but is still drawn until it has faded, so all three items
    // remain.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_NEAR(items[2].alpha, Evaluate(Ease::OutQuad, anim->panelProgress()), 1e-5);
    // A fade adds no offset, so the button is back at exactly 100; its alpha follows the panel's,
    // though only the panel has the animator.
    EXPECT_EQ(items[2].screenRect.y, 100);
}

// A window steps the least it must: unmoved when clear, beside what covers it, inside the
// bounds, and nowhere when no place is clear.
TEST(UiClearPlace, TheNearestCornerInsideTheBoundsAndOffEveryBlocker) {
    // Rectangles are given by their lower-left corner with y upwards, so the bar covers 80 to 100
    // at the top.
    const Rect screen{0, 0, 100, 100};
    const Rect topBar{0, 80, 100, 20};
    const Rect button{0, 40, 30, 20};
    const Rect buttonInBar{10, 85, 20, 10};
    struct Case {
        const char* what;
        Rect wanted;
        std::vector<Rect> blockers;
        // An empty value means that no clear place exists. A strip 5 high above a blocker cannot
        // take a window 10 high, and a window 120 wide cannot fit into 100.
        std::optional<Vec2> at;
    } cases[] = {
        {"clear where it stands", {40, 20, 20, 10}, {topBar, button}, Vec2{40, 20}},
        {"half off the left edge", {-10, 20, 20, 10}, {}, Vec2{0, 20}},
        {"under the top bar", {40, 75, 20, 10}, {topBar, buttonInBar}, Vec2{40, 70}},
        {"on the button: out the shorter way, to its right", {20, 42, 20, 10}, {button}, Vec2{30, 42}},
        {"on the button: out the shorter way, above it", {5, 55, 20, 10}, {button}, Vec2{5, 60}},
        {"edges may touch", {30, 40, 20, 10}, {button}, Vec2{30, 40}},
        {"between the bar and the button, too tall", {0, 50, 20, 40}, {topBar, button}, Vec2{30, 40}},
        {"no room at all", {0, 0, 20, 10}, {Rect{0, 0, 100, 95}}, std::nullopt},
        {"larger than the bounds", {0, 0, 120, 10}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // At (20, 42) the window leaves the button by 10 to the right, 12 down or 18 up, so it
        // goes right to x = 30. The one 40 high does not fit the gap of 20 between button and bar;
        // moving 30 right and 10 down to (30, 40) is shorter than 50 straight down.
        const std::optional<Vec2> at = NearestClearPlace(c.wanted, screen, c.blockers);
        ASSERT_EQ(at.has_value(), c.at.has_value()) << c.what;
        // The assertion above has made sure that both are empty or both are set, so past this line
        // c.at can be read too.
        if (!at) continue;
        EXPECT_FLOAT_EQ(at->x, c.at->x) << c.what;
        EXPECT_FLOAT_EQ(at->y, c.at->y) << c.what;
    }
}
