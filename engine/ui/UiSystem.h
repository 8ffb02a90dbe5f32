// The UI of the running engine: canvases in draw order, hit testing, button dispatch for
// fingers, the selected element, ids, and the sim's press-by-id and listing.
//
// Draw order: canvases by sorting order (then enable order), each tree depth-first with
// later siblings on top. A touch lands on the topmost raycast-target Graphic under it whose
// object is shown (active in hierarchy, no panel above it hidden); the control it works is
// the nearest Button on that object or above it. A button's own face takes touches over its
// touch area (at least 44 × 44 points), not only over its picture; a touch on a button's
// picture always works that button.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiIds.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Graphic;
class UiRect;
struct Screen;

struct UiEntry {
    std::string id;
    std::string kind;  // "button", "text", "image" or "object"
    std::string text;  // a text's string; a button's label (its first Text)
    std::optional<Color> color;  // the colour of that text, when there is one
    bool visible = false;
    bool interactable = false;
    // Its centre, where a press by id puts the finger, lies on the screen: false for an element
    // pinned to a world point the camera does not show.
    bool onScreen = false;
    Rect screenRect{};
    // Where a finger works it: a button's rectangle grown to the least a finger needs.
    Rect touchRect{};
};

// One UI graphic to draw, with the motion of the panels around it already applied.
struct UiDrawItem {
    const Graphic* graphic = nullptr;  // an Image or a Text
    const UiRect* rect = nullptr;
    Rect screenRect{};   // pixels, origin bottom-left, after panel slides and pops
    float alpha = 1;     // multiply the graphic's colour alpha by this (panel fades)
    float rotation = 0;  // degrees about the rectangle's pivot
    bool pressed = false;  // the graphic belongs to a button a finger is holding down
    bool dimmed = false;   // it belongs to a button that is not interactable

    // Pixels per canvas unit here, with any pop scale of the panels around the item.
    float PixelsPerUnit() const;

    // How the front ends draw it: a held button's face darker; one that cannot be pressed darker
    // still, its dark letters turned light so they read on that face. Faces stay solid: the
    // map showing through would leave letters on whatever lies under them.
    float Tint() const { return dimmed ? 0.62f : pressed ? 0.8f : 1.0f; }
    Color LetterColor() const;
};

struct PressResult {
    bool ok = false;
    std::string error;
    // The finger reached the control (it worked, refused or declined the press), as opposed to
    // an unknown, hidden or covered one that no finger could touch.
    bool landed = false;
};

class UiSystem {
public:
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    // Enabled canvases, back to front.
    const std::vector<Canvas*>& canvases();

    UiIds& ids() { return ids_; }
    const UiIds& ids() const { return ids_; }

    // The least width and height, in points (CSS pixels), of the area a finger works a control by.
    static constexpr float kMinTouchPoints = 44;
    // A button's touch area: its shown rectangle grown about its centre to kMinTouchPoints, so a
    // small picture still takes a thumb in every front end.
    static Rect TouchArea(const Rect& shown, const Screen& screen);

    // Shown: active in hierarchy and no panel animator on it or above it is hiding/hidden.
    static bool IsShown(const GameObject& g);

    // Topmost raycast-target graphic under a screen point, or null: a button's picture under it,
    // else the topmost graphic whose picture or (for a button) touch area holds it.
    Graphic* HitTest(Vec2 screen);
    // The screen rectangles of every shown raycast-target graphic on the canvases drawn over
    // those of `sortingOrder` (cleared first): where an element of such a canvas is covered
    // and a touch would not reach it.
    void CoveringRects(int sortingOrder, std::vector<Rect>& out);
    // The button a touch at this point works (may be non-interactable), or null.
    Button* ButtonAt(Vec2 screen);
    static Button* ButtonOf(GameObject& g);

    // The selected element: the button pressed last, cleared by a press that lands on no button.
    GameObject* selected() const { return selected_.get(); }
    void SetSelected(GameObject* g) { selected_ = Ref<GameObject>(g); }

    // Finger dispatch, called by Input during the input phase.
    void FingerDown(int finger, Vec2 screen);
    void FingerHeld(int finger);
    void FingerUp(int finger, Vec2 screen, bool canceled);

    // Presses a control as a finger would: press, release, click. Refused (with the reason) for
    // an unknown id, an object that is not a button, hidden, not interactable (it hears
    // onRefused, as under a finger), or covered by another element at its centre; and not ok
    // when the control's handler declined the press (DeclinePress), with the handler's reason.
    PressResult PressById(const std::string& id);
    // Said by a handler while it handles a press that it turns down and that so changes nothing
    // (it may still play the wrong sound): a press by id then reports `reason`. A finger's press
    // has nobody to tell, so it is only forgotten.
    void DeclinePress(std::string reason) { declined_ = std::move(reason); }
    // The back key: presses the back-closing button drawn on top, as a finger would (unless
    // it is not interactable). False when none is shown: back then means "leave the game".
    bool PressBack();
    Button* BackButton();
    std::optional<UiEntry> Describe(const std::string& id);
    // Every visible registered control and text, in id order.
    std::vector<UiEntry> VisibleEntries();

    // Everything to draw this frame, back to front (cleared first). A panel's subtree moves
    // by its motion: slides travel the panel's own size out of view, Pop scales it about its
    // centre, Fade lowers alpha, each eased out-quad by panelProgress().
    void CollectDrawList(std::vector<UiDrawItem>& out);

private:
    void SortCanvases();
    // The topmost raycast-target graphic under a point, by pictures or with touch areas.
    Graphic* TopmostAt(Vec2 screen, bool touchAreas);
    static bool Pressable(const Button& b);
    // The one press and release path of fingers and of PressById.
    void Press(Button& b);
    void Release(Button& b, bool click);
    void Click(Button& b);  // press and release at once, as a quick tap
    // A press on a shown button that is not interactable: it hears onRefused (and selects
    // nothing, as any press that works no control). False for any other button.
    bool Refused(Button& b);

    std::vector<Canvas*> canvases_;
    bool canvasesDirty_ = false;
    uint64_t nextCanvasOrder_ = 1;
    UiIds ids_;
    Ref<GameObject> selected_;
    std::optional<std::string> declined_;  // the reason of the handler that declined the press by id
    std::map<int, Ref<Button>> pressedBy_;  // finger -> the button it went down on
};

}  // namespace engine
