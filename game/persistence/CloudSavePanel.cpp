// The cloud save panel and button: what the player sees of the cloud copy and does with it.
#include "game/persistence/CloudSavePanel.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/persistence/CloudSync.h"
#include "game/ui/GUI.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/Localized.h"
#include "game/ui/SceneRefs.h"

namespace game {
namespace {

using persistence::CloudSync;

// 1:02:03, whatever the language.
std::string PlayedText(double seconds) {
    // Rounded once, before the split, so the parts always agree: 3722.6 becomes 3723 and prints as
    // 1:02:03. Rounding the seconds alone could print 60. A negative time prints as 0:00:00.
    const long long s = std::llround(std::max(0.0, seconds));
    return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

// A null key means no notice line. Linked and NoServer have none because Refresh already writes a
// linked line and a server line of its own.
const char* NoticeKey(CloudSync::Notice notice) {
    switch (notice) {
        case CloudSync::Notice::WrongCode: return "STRING_CLOUD_WRONG_CODE";
        case CloudSync::Notice::TooManyTries: return "STRING_CLOUD_TOO_MANY";
        case CloudSync::Notice::UnlinkedElsewhere: return "STRING_CLOUD_UNLINKED_ELSEWHERE";
        case CloudSync::Notice::Refused: return "STRING_CLOUD_REFUSED";
        case CloudSync::Notice::None:
        case CloudSync::Notice::Linked:
        case CloudSync::Notice::NoServer: return nullptr;
    }
    return nullptr;
}

}  // namespace

void CloudSavePanel::Awake() {
    Instance = this;
    anim = gameObject().GetComponent<engine::Animator>();
}

void CloudSavePanel::OnDestroy() {
    // A panel that woke later has already put itself in Instance; only the current holder may
    // clear it.
    if (Instance.get() == this) Instance = nullptr;
}

// The state is polled each frame, so the retry countdown and a new conflict show without CloudSync
// having to tell the panel.
void CloudSavePanel::Update() { Refresh(); }

// Without a CloudSync it returns early and leaves the texts and buttons as they last were.
void CloudSavePanel::Refresh() {
    const CloudSync* cloud = CloudSync::Instance.get();
    if (!cloud) return;
    // This is what brings the button back after linking: CloudSaveButton can only hide itself.
    SetShown(cloudButton, cloud->Linked());
    SetShown(failMark, cloud->Failing());
    engine::Engine& e = engine();
    const std::string server = cloud->Server();
    std::string status = server.empty() ? LocalizedUpper(e, "STRING_CLOUD_OFF")
                                        : Filled(LocalizedUpper(e, "STRING_CLOUD_SERVER"), {server});
    status += "\n";
    if (cloud->Linked()) {
        const std::string last = cloud->LastSync();
        status += Filled(LocalizedUpper(e, "STRING_CLOUD_LINKED"), {last.empty() ? LocalizedUpper(e, "STRING_CLOUD_NEVER") : last});
    } else {
        status += LocalizedUpper(e, "STRING_CLOUD_NOT_LINKED");
    }
    if (cloud->Failing()) {
        // Rounded up so the countdown does not reach 0 early: 0.2 s left still reads 1. While
        // syncing fails, this line takes the place of the notice.
        status += "\n" + Filled(LocalizedUpper(e, "STRING_CLOUD_FAILING"), {std::to_string(int(std::ceil(cloud->RetryIn())))});
    } else if (const char* key = NoticeKey(cloud->notice())) {
        status += "\n" + LocalizedUpper(e, key);
    }
    SetText(containingText, status);
    SetText(codeText, cloud->Code().empty() ? std::string() : Filled(LocalizedUpper(e, "STRING_CLOUD_CODE"), {cloud->Code()}));
    SetShown(unlinkButton, cloud->Linked());
    const bool choosing = cloud->conflict().has_value();
    // The ordinary actions and the choice exclude each other, so an open conflict has to be
    // settled before codes or unlinking are offered again.
    SetShown(actions, !choosing);
    SetShown(choice, choosing);
    if (choosing) {
        auto side = [&](const char* who, const persistence::CopySummary& s) {
            return Filled(LocalizedUpper(e, "STRING_CLOUD_SIDE"), {LocalizedUpper(e, who), IntegerSystem(s.money, true),
                                                              std::to_string(s.prestiges), PlayedText(s.playTime)});
        };
        // The first half of the conflict is the summary of this device's game, the second the
        // whole copy from the server, as CloudSync::Settle stores them.
        SetText(conflictText, LocalizedUpper(e, "STRING_CLOUD_CONFLICT") + "\n\n" + side("STRING_CLOUD_HERE", cloud->conflict()->first) +
                                  "\n" + side("STRING_CLOUD_THERE", cloud->conflict()->second.summary));
    }
}

engine::Routine CloudSavePanel::ShowCloudSavePanel() {
    for (;;) {
        // Looked up again after each wait, since the GUI may be gone by then. Having no GUI counts
        // as having no panel open.
        const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
        if (!gui || !gui->SomePanelOpen()) break;
        co_await engine::Wait(kRetryDelay);
    }
    OpenCloudSavePanel();
}

void CloudSavePanel::OpenCloudSavePanel() {
    // Refreshed before the animation is triggered, so the panel does not come in with old texts.
    Refresh();
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) gui->crossPromoOpen = true;
    if (engine::Animator* a = anim.get()) a->SetTrigger("Show");
}

void CloudSavePanel::HideCloudSavePanel() {
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) gui->crossPromoOpen = false;
    if (engine::Animator* a = anim.get()) a->SetTrigger("Hide");
}

void CloudSavePanel::AskServer() {
    const auto& ask = engine().services().askText;
    CloudSync* cloud = CloudSync::Instance.get();
    if (!ask || !cloud) return;
    // The answer may come after the sync component is gone, so the callback captures nothing and
    // looks up Instance again.
    ask(LocalizedUpper(engine(), "STRING_CLOUD_ADDRESS"), cloud->Server(), [](const std::string& address) {
        if (CloudSync* c = CloudSync::Instance.get()) c->SetServer(address);
    });
}

void CloudSavePanel::ShowCode() {
    if (CloudSync* cloud = CloudSync::Instance.get()) cloud->RequestCode();
}

void CloudSavePanel::AskCode() {
    const auto& ask = engine().services().askText;
    if (!ask || !CloudSync::Instance.get()) return;
    ask(LocalizedUpper(engine(), "STRING_CLOUD_ENTER_CODE"), {}, [](const std::string& code) {
        CloudSync* c = CloudSync::Instance.get();
        // An empty entry is dropped here, so it costs no request to the server.
        if (c && !code.empty()) c->Link(code);
    });
}

void CloudSavePanel::Unlink() {
    if (CloudSync* cloud = CloudSync::Instance.get()) cloud->Unlink();
}

void CloudSavePanel::Keep(bool here) {
    CloudSync* cloud = CloudSync::Instance.get();
    std::string error;
    // When keeping this device's game fails, Choose leaves the conflict in place, so the next
    // Refresh still offers the choice and the player can try again.
    if (cloud && !cloud->Choose(here, error)) engine::Log::Warn("cloud: {}", error);
}

// Runs whenever the button is enabled, also by code that knows nothing of linking, and switches it
// off again at once if there is no link.
void CloudSaveButton::OnEnable() {
    const CloudSync* cloud = CloudSync::Instance.get();
    if (!cloud || !cloud->Linked()) gameObject().SetActive(false);
}

}  // namespace game
