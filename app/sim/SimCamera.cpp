// The sim's camera command: pan and zoom the main camera as a player's fingers could.
#include <cmath>

#include "app/sim/SimSession.h"
#include "engine/camera/Camera.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/core/GameObject.h"
#include "game/map/CameraMovement.h"

namespace app {

namespace {

using Json = SimSession::Json;
using Answer = SimSession::Answer;
using game::CameraMovement;

// Tiles whose centres are on the screen, the ones a tap can reach: [[minX,minY],[maxX,maxY]].
Json VisibleTiles(const engine::Camera& cam) {
    const engine::Rect view = cam.ViewRect();
    // Tile n has its centre at 32n - 16. `first` is the smallest n whose centre is at or past the
    // edge, `last` the largest whose centre lies strictly before it. For a view from 0 to 80,
    // first is ceil(0.5) = 1 (centre 16) and last is ceil(3) - 1 = 2 (centre 48), because centre
    // 80 sits on the far edge. A view without a centre gives a first above its last.
    const auto first = [](float from) { return int32_t(std::ceil((double(from) + 16) / 32)); };
    const auto last = [](float to) { return int32_t(std::ceil((double(to) + 16) / 32)) - 1; };
    return Json::array({Json::array({first(view.x), first(view.y)}),
                        Json::array({last(view.x + view.width), last(view.y + view.height)})});
}

// The size a "zoom" asks for: "close", "far" or a size in world units.
bool ZoomSize(const Json& zoom, float& size, std::string& error) {
    if (zoom == "close") {
        size = CameraMovement::kCloseSize;
    } else if (zoom == "far") {
        size = CameraMovement::kFarSize;
    } else if (zoom.is_number() && zoom.get<double>() > 0 && zoom.get<double>() < 1e6) {
        size = zoom.get<float>();
    } else {
        error = "\"zoom\" must be \"close\", \"far\" or an orthographic size above 0";
        return false;
    }
    return true;
}

}  // namespace

SimSession::Answer SimSession::CameraCommand(const Json& c) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return Answer::Fail("there is no camera to move");
    const engine::Vec3 at = cam->transform().position();
    engine::Vec2 centre{at.x, at.y};
    float size = cam->orthographicSize;
    std::string error;
    if (c.contains("center")) {
        const Json& p = c["center"];
        if (std::fabs(p[0].get<double>()) > 1e6 || std::fabs(p[1].get<double>()) > 1e6) {
            return Answer::Fail("\"center\" must be [x,y] within ±1e6");
        }
        centre = {p[0].get<float>(), p[1].get<float>()};
    }
    if (c.contains("zoom") && !ZoomSize(c["zoom"], size, error)) return Answer::Fail(error);
    if (const auto* controller = cam->gameObject().GetComponent<engine::TouchCameraController>()) {
        controller->LookAt(*cam, centre, size);
    } else {
        cam->orthographicSize = size;
        cam->transform().SetPosition({centre.x, centre.y, at.z});
    }
    const engine::Vec3 now = cam->transform().position();
    Json out = {{"center", {now.x, now.y}}, {"size", cam->orthographicSize}, {"tiles", VisibleTiles(*cam)}};
    // The zoom flag and buttons follow at once, as they would at the end of a pinch's frame.
    if (auto* movement = cam->gameObject().GetComponent<CameraMovement>()) {
        movement->FollowSize();
        out["zoomed"] = movement->zoomed;
    }
    return {true, out, {}};
}

}  // namespace app
