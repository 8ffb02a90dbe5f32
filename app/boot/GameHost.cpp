// Game start-up: map, languages and store first, then the engine with scene 0.
#include "app/boot/GameHost.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/core/Services.h"
#include "engine/core/Statics.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/SaveBackups.h"
#include "game/scene/SceneContent.h"
#include "game/scene/Scenes.h"
#include "game/ui/SaveWarning.h"
#include "platform/ads/FallbackSdk.h"
#include "platform/ads/MediationSdk.h"
#include "platform/analytics/AnalyticsService.h"

#ifndef VOLTMERE_ASSETS_DIR
// Brings the game up, runs it frame by frame and takes it down again. Start loads the map, the
// languages and the store before Boot builds an engine, which borrows the store and languages by
// raw pointer, so both must outlive it. A restart the game asks for keeps the open store, while
// Restart reopens a persistent one. The screen and a pending store notice wait in the host between
// one engine and the next.
#define VOLTMERE_ASSETS_DIR "assets"
#endif

namespace app {

namespace fs = std::filesystem;

namespace {

std::string ListedCodes(const engine::LocalizationStore& store) {
    std::string codes;
    for (const engine::Language& language : store.SupportedLanguages()) codes += (codes.empty() ? "" : ", ") + language.code;
    return codes;
}

}  // namespace

fs::path FindAssetsFolder() {
    // An empty variable counts as unset. A set one is returned without checking that the folder
    // exists.
    if (const char* env = std::getenv("VOLTMERE_ASSETS"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // A program at /opt/bin/voltmere tries /opt/bin/assets, then
        // /opt/bin/../share/voltmere/assets. Requiring the lang folder passes over an unrelated
        // folder that happens to be called assets.
        for (const fs::path& candidate : {exe.parent_path() / "assets", exe.parent_path() / "../share/voltmere/assets"}) {
            if (fs::is_directory(candidate / "lang", ec)) return candidate;
        }
    }
    return VOLTMERE_ASSETS_DIR;
}

GameHost::GameHost(const GameOptions& options, os::DeviceClock& clock) : options_(options), clock_(clock) {}

// Ends the engine without sending the game to the background or committing the store itself, so
// Leave has to come first when progress must be kept.
GameHost::~GameHost() { Shutdown(); }

std::unique_ptr<GameHost> GameHost::Start(const GameOptions& options, os::DeviceClock& clock,
                                          std::string& error) {
    std::unique_ptr<GameHost> host(new GameHost(options, clock));
    // The store comes last, so a bad map or language stops the start before a damaged store could
    // be moved aside.
    if (!host->LoadContent(error) || !host->OpenLanguages(error) || !host->OpenStore(error)) return nullptr;
    host->Boot();
    return host;
}

bool GameHost::OpenStore(std::string& error) {
    if (!options_.persistent) {
        prefs_ = std::make_unique<engine::PreferenceStore>();
        return true;
    }
    std::optional<SetAsideStore> setAside;
    prefs_ = OpenStoreSettingAsideDamage(options_.dataFolder, clock_.UtcNow(), setAside, error);
    if (!prefs_) return false;
    if (setAside) StartOnNewestBackup(*setAside);
    return true;
}

// Runs while no engine exists, so the entries are in the store before the game first reads it. The
// notice left here waits for the next Boot.
void GameHost::StartOnNewestBackup(const SetAsideStore& setAside) {
    const persistence::SaveBackups backups(options_.dataFolder, clock_);
    std::vector<engine::PrefEntry> entries;
    persistence::BackupInfo backup;
    std::string error;
    if (backups.ReadNewestSavedGame(entries, backup)) {
        // The empty store has nothing to keep, so this only writes the backup into it.
        if (!backups.ReplaceStore(*prefs_, entries, error)) engine::Log::Error("{}", error);
        const std::string when = persistence::FormatBackupTime(backup.takenUtc);
        engine::Log::Warn("{}; kept, unchanged, as {}; the game goes on from backup {} ({}, {})", setAside.damage,
                          setAside.keptAs.string(), backup.number, when, backup.file.filename().string());
        storeNotice_ = engine::StoreNotice{"STRING_MESSAGES_STORE_DAMAGED_BACKUP", {when}, false};
        return;
    }
    engine::Log::Warn("{}; kept, unchanged, as {}; no backup holds a saved game, so a new game starts", setAside.damage,
                      setAside.keptAs.string());
    storeNotice_ = engine::StoreNotice{"STRING_MESSAGES_STORE_DAMAGED_NEW", {}, false};
}

bool GameHost::LoadContent(std::string& error) {
    auto map = game::MapData::Load((options_.assetsFolder / "map" / "voltmere.json").string(), error);
    if (!map) return false;
    // The content is set through a static call and not held by the host: later boots use it
    // without loading again, and another Start replaces it.
    game::SceneContent::SetCurrent(std::make_shared<const game::SceneContent>(game::SceneContent{std::move(*map)}));
    return true;
}

bool GameHost::OpenLanguages(std::string& error) {
    languages_ = std::make_unique<engine::LocalizationStore>(options_.assetsFolder / "lang");
    if (!languages_->Open(error)) return false;
    if (options_.deviceLocale) languages_->SetDeviceLocale(*options_.deviceLocale);
    // Checked here so that a mistyped code fails with the list of valid ones; Boot later passes
    // the code on as languageOverride.
    if (!options_.language.empty() && !languages_->FindLanguage(options_.language)) {
        error = "--language \"" + options_.language + "\" is not one of the game's languages (" + ListedCodes(*languages_) + ")";
        return false;
    }
    // The game picks the player's language on start-up; until then texts read in the
    // device's language.
    const std::string first = languages_->DeviceLanguage().value_or(languages_->FallbackLanguage());
    // The start fails only when neither the device's language nor the fallback can be loaded.
    if (!languages_->ChangeLanguage(first) && !languages_->ChangeLanguage(languages_->FallbackLanguage())) {
        error = "no language file could be read in " + (options_.assetsFolder / "lang").string();
        return false;
    }
    return true;
}

// The order matters: statics are reset before the new engine exists, and the services are filled
// in before scene 0 loads and can use them.
void GameHost::Boot(bool byGame) {
    ++boots_;
    engine::ResetStatics();
    // A start is a new process for the advertising networks and the analytics service too:
    // nothing loaded, nothing pending; their device settings stay.
    adsdk::MediationSdk::Get().Reset();
    adsdk::FallbackSdk::Get().Reset();
    analytics::AnalyticsService::Get().Reset();
    engine_ = std::make_unique<engine::Engine>();
    engine_->SetFixedStep(options_.step);
    engine_->Seed(options_.seed);
    engine::Services& services = engine_->services();
    services.prefs = prefs_.get();
    services.localization = languages_.get();
    services.clock = &clock_;
    services.developerMode = options_.developer;
    services.languageOverride = options_.language;
    services.openAddress = options_.openAddress;
    services.captureScreen = options_.captureScreen;
    services.share = options_.share;
    services.getClipboard = options_.getClipboard;
    services.setClipboard = options_.setClipboard;
    services.http = options_.http.get();
    services.askText = options_.askText;
    if (options_.persistent) services.dataFolder = options_.dataFolder;
    // The exchange empties the member, so the notice reaches one engine only and a later restart
    // does not repeat it.
    services.storeNotice = std::exchange(storeNotice_, std::nullopt);
    services.restartedByGame = byGame;
    *services.screen = screen_;
    // Only notes the request, because the engine cannot be destroyed while its own frame is
    // running. A second request before the frame ends replaces the first.
    services.restartGame = [this](std::function<void()> between) { requestedRestart_ = std::move(between); };
    game::RegisterScenes(*engine_);
    engine_->LoadSceneNow(game::kPreloadScene);
}

void GameHost::Shutdown() {
    if (!engine_) return;
    screen_ = *engine_->services().screen;  // the device's, not the game's: a restart keeps it
    engine_.reset();
}

// Needs a running engine: after Leave the pointer is null, so a driver has to check running()
// first.
void GameHost::Frame() {
    engine_->RunFrame();
    RunRequestedRestart();
}

void GameHost::Frame(int64_t realNanos) {
    engine_->RunFrame(realNanos);
    RunRequestedRestart();
}

// Pause uses the engine, so callers make sure there is one. A failed Save is logged and does not
// stop the close: `between` still runs.
void GameHost::Close(const std::function<void()>& between) {
    Pause(true);
    Shutdown();
    std::string saveError;
    if (!prefs_->Save(saveError)) engine::Log::Error("restart: {}", saveError);
    if (between) between();
}

bool GameHost::MayLeave() {
    game::SaveWarning* warning = game::SaveWarning::Instance.get();
    return !engine_ || !warning || warning->MayLeave();
}

// Quitting goes to the background first, as closing the window does, so the game saves.
void GameHost::Leave() {
    // A game that has already left is skipped, which lets Restart follow Leave.
    if (engine_) Close(nullptr);
}

bool GameHost::Restart(std::string& error) {
    Leave();
    if (options_.persistent) {
        // The old store is released before the same file is opened again. If that fails, the host
        // has neither store nor engine, and prefs() must not be called. An in-memory store skips
        // this, since dropping it would lose its contents.
        prefs_.reset();
        if (!OpenStore(error)) return false;
    }
    Boot();
    return true;
}

// The store stays open: `between` has just written it, and the game reads it as it is.
void GameHost::RunRequestedRestart() {
    if (!requestedRestart_) return;
    const std::function<void()> between = std::move(*requestedRestart_);
    // Cleared before Boot, so a request made while scene 0 loads survives and is carried out after
    // the next frame.
    requestedRestart_.reset();
    Close(between);
    Boot(true);
}

}  // namespace app
