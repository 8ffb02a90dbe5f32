// Whatever happens to the picture or the share, the interface is put back; a failure is told.
#include "game/services/SaveScreenshot.h"

#include <fmt/core.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/ui/GUI.h"
#include "game/ui/Localized.h"
#include "platform/os/DeviceClock.h"

namespace game::services {

// Runs one share from the button press to the restored interface. ButtonShare disables the button
// and starts Capture, which swaps the listed objects for the logo, waits for the frame to end and
// has CaptureAndShare write and share the picture. The states remembered in wasShown_ are then put
// back, and after that a failure is logged and shown to the player. While androidCapture is set no
// second Capture starts from the button, so wasShown_ is not overwritten halfway.
std::string SaveScreenshot::FileName(const os::CivilTime& t) {
    // Zero padding makes the names sort by time: 5 March 2024 at 09:07:02 gives
    // 2024-03-05-090702.png. Two captures in the same second get the same name.
    return fmt::format("{:04}-{:02}-{:02}-{:02}{:02}{:02}.png", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

void SaveScreenshot::Start() {
    if (engine::GameObject* g = logo.get()) g->SetActive(false);
}

void SaveScreenshot::ButtonShare() {
    if (engine::Button* b = buttonShare.get()) b->interactable = false;
    if (!androidCapture) StartRoutine(Capture());
}

engine::Routine SaveScreenshot::Capture() {
    androidCapture = true;
    wasShown_.clear();
    for (const auto& element : hiddenDuringCapture) {
        engine::GameObject* g = element.get();
        // An empty reference is recorded too, as false, so that wasShown_ has one entry per
        // element and the restoring loop can use the same index.
        wasShown_.push_back(g && g->activeSelf());
        if (g) g->SetActive(false);
    }
    if (engine::GameObject* g = logo.get()) g->SetActive(true);
    // The new visibility reaches the picture once this frame has been drawn; capturing before the
    // wait would still show the controls.
    co_await engine::EndOfFrame();

    std::string error;
    const bool shared = CaptureAndShare(error);

    androidCapture = false;
    for (size_t i = 0; i < hiddenDuringCapture.size(); ++i) {
        if (engine::GameObject* g = hiddenDuringCapture[i].get()) g->SetActive(wasShown_[i]);
    }
    if (engine::GameObject* g = logo.get()) g->SetActive(false);
    if (engine::Button* b = buttonShare.get()) b->interactable = true;
    if (shared) co_return;
    engine::Log::Warn("share: {}", error);
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) {
        StartRoutine(gui->ShowMessage(LocalizedUpper(engine(), "STRING_MESSAGES_SHAREFAILED")));
    }
}

bool SaveScreenshot::CaptureAndShare(std::string& error) {
    const engine::Services& services = engine().services();
    if (services.dataFolder.empty()) {
        error = "no data folder to write the picture into (the save is in memory only)";
        return false;
    }
    if (!services.captureScreen || !services.share || !services.clock) {
        error = "this front end cannot capture the screen";
        return false;
    }
    const std::filesystem::path file = services.dataFolder / FileName(os::CivilFromTicks(services.clock->LocalNow()));
    // The share is tried after a successful capture and skipped otherwise, so error holds the
    // reason of the step that failed.
    return services.captureScreen(file, error) && services.share(file, kShareText, error);
}

}  // namespace game::services
