// Starts the game on an Engine with its services (preferences, clocks, languages) and
// runs it frame by frame. The window and `voltmere sim` both drive the game through this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/boot/DamagedStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"

namespace engine {
class LocalizationStore;
class PreferenceStore;
}
namespace os {
class DeviceClock;
}
namespace net {
class HttpClient;
}

namespace app {

// The assets folder: $VOLTMERE_ASSETS, else next to the program, else the source tree.
std::filesystem::path FindAssetsFolder();

struct GameOptions {
    // Where prefs.db lives; with `persistent` false the store is in memory only. The front end
    // holds the folder (os::FolderLock) for as long as the game runs on it.
    std::filesystem::path dataFolder;
    bool persistent = false;
    std::filesystem::path assetsFolder = FindAssetsFolder();
    uint64_t seed = 0;
    engine::FixedStep step{1, 60};
    bool developer = false;  // developer controls (AddMoney …) are reachable only then
    // --language: a listed code, or empty. A code the game does not list stops the start.
    std::string language;
    // The device's locale ("de_DE.UTF-8"); unset: the desktop's own (LC_ALL, LC_MESSAGES, LANG).
    std::optional<std::string> deviceLocale;
    // How the game's links are opened (set by the front end); null: they are refused.
    std::function<bool(const std::string& address)> openAddress;
    // The clipboard (set by the front end); null: the game's clipboard actions say so.
    std::function<bool(const std::filesystem::path& file, std::string& error)> captureScreen;
    std::function<bool(const std::filesystem::path& picture, const std::string& text, std::string& error)> share;
    std::function<std::string()> getClipboard;
    std::function<bool(const std::string& text)> setClipboard;
    // The text entry (engine::Services::askText); null: the game cannot ask for a text.
    std::function<void(const std::string&, const std::string&, std::function<void(const std::string&)>)> askText;
    // The cloud save's transport; null: the game has no network.
    std::shared_ptr<net::HttpClient> http;
};

class GameHost {
public:
    // Loads the map, opens the language files and the preference store, and starts scene 0.
    // Null with a message when any of them fails (a store file is left as it is).
    static std::unique_ptr<GameHost> Start(const GameOptions& options, os::DeviceClock& clock,
                                           std::string& error);
    ~GameHost();

    engine::Engine& engine() { return *engine_; }
    bool running() const { return engine_ != nullptr; }  // false once the game has left
    engine::PreferenceStore& prefs() { return *prefs_; }
    const GameOptions& options() const { return options_; }
    // How often the game has been started (each restart adds one), so a driver can tell a
    // new game from the old one.
    int boots() const { return boots_; }

    // One frame; a restart the game asked for during it happens right after it.
    void Frame();
    void Frame(int64_t realNanos);
    // The application goes to the background (true) or comes back (false).
    void Pause(bool paused) { engine_->SendApplicationPause(paused); }

    // Whether the player may close the game now; asked by the window's close. While saves
    // fail, the first close keeps the game and it says so; the next one closes.
    bool MayLeave();
    // Closes the game as a player leaving the app would: to the background (where the game
    // saves), then the store is made durable. Restart and quitting the sim go this way.
    void Leave();
    // Closes the game as a player closing the app would (it goes to the background
    // first, so it saves), then starts it again from scene 0 on the same store.
    bool Restart(std::string& error);

private:
    GameHost(const GameOptions& options, os::DeviceClock& clock);
    bool LoadContent(std::string& error);
    bool OpenStore(std::string& error);
    // A damaged store was set aside: the game goes on from the newest backup of a saved game
    // (or as a new game when there is none) and says so at its start.
    void StartOnNewestBackup(const SetAsideStore& setAside);
    bool OpenLanguages(std::string& error);
    // `byGame`: the restart the game asked for (engine::Services::restartedByGame).
    void Boot(bool byGame = false);
    void Shutdown();
    // Sends the game to the background (so it saves), ends it, commits the store, then calls
    // `between` while no game runs.
    void Close(const std::function<void()>& between);
    void RunRequestedRestart();

    GameOptions options_;
    os::DeviceClock& clock_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<engine::LocalizationStore> languages_;
    std::unique_ptr<engine::Engine> engine_;
    int boots_ = 0;
    // Asked for by the game (engine::Services::restartGame), run after the frame.
    std::optional<std::function<void()>> requestedRestart_;
    // For the game to tell the player at the next start (engine::Services::storeNotice).
    std::optional<engine::StoreNotice> storeNotice_;
    engine::Screen screen_{};  // the last game's screen, for the next one
};

}  // namespace app
