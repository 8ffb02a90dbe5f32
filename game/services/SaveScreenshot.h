// The share button: hides the HUD's controls, captures the screen at the end of the frame into
// the data folder and hands the picture and a boast text to the share action.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/os/CivilTime.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game::services {

class SaveScreenshot : public engine::Component {
public:
    static constexpr const char* kShareText = "I'm playing Voltmere game now, 10/10 best game ever  ";

    bool androidCapture = false;
    engine::Ref<engine::Button> buttonShare;
    // Hidden during the capture and put back as they were.
    std::vector<engine::Ref<engine::GameObject>> hiddenDuringCapture;
    engine::Ref<engine::GameObject> logo;  // shown only in the picture

    void Start() override;
    void ButtonShare();

    // "yyyy-MM-dd-HHmmss.png".
    static std::string FileName(const os::CivilTime& local);

private:
    engine::Routine Capture();
    // Captures and shares; the reason when either failed.
    bool CaptureAndShare(std::string& error);

    std::vector<bool> wasShown_;
};

}  // namespace game::services
