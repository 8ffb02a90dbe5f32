// The process-wide services an Engine carries besides its objects. The app fills in the
// ones it provides (preferences, languages, clocks); the rest are the engine's own.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace os {
class DeviceClock;
}
namespace net {
class HttpClient;
}

namespace engine {

class PreferenceStore;
class LocalizationStore;
class AudioSystem;
class Camera;
class Input;
class Physics2D;
class SpriteRegistry;
class TweenSystem;
class UiSystem;
struct FrameClock;
struct Screen;

// What the app found wrong with the store before this start, for the game to tell the player
// (game/ui/BackupOffer.h): a text of the game's languages by its key, what fills its "{0}",
// "{1}" …, and whether to offer the newest backup of a saved game.
struct StoreNotice {
    std::string textKey;
    std::vector<std::string> fill;
    bool offerNewestBackup = false;
};

class Services {
public:
    Services();
    ~Services();

    // Provided by the app (or a test); null until then.
    PreferenceStore* prefs = nullptr;
    LocalizationStore* localization = nullptr;
    os::DeviceClock* clock = nullptr;
    // Started with the developer flag: developer-only controls may be reachable.
    bool developerMode = false;
    // The language asked for on the command line: used for this run in place of the player's
    // stored choice, which stays as it is. Empty: none.
    std::string languageOverride;
    // Opens an address in another program (the window) or records it (the sim); false when
    // it was refused or nothing can open it. Null until the app sets it.
    std::function<bool(const std::string& address)> openAddress;
    // The system clipboard's text (the window) or the sim's recorded one. Both null until
    // the app sets them; set gives false when the text could not be placed.
    std::function<std::string()> getClipboard;
    std::function<bool(const std::string& text)> setClipboard;
    // A text entry: asks the player for one line (`title` over it, `initial` in it) and calls
    // `done` with what was entered, later or at once; not at all when the player cancels. The
    // browser's is typeable on a phone's keyboard; the window and the sim take the clipboard's
    // text. Null until the app sets it.
    std::function<void(const std::string& title, const std::string& initial,
                       std::function<void(const std::string&)> done)>
        askText;
    // Writes what the screen shows now as a PNG file (the window), or records the request (the
    // sim); false with the reason when nothing was written. Null until the app sets it.
    std::function<bool(const std::filesystem::path& file, std::string& error)> captureScreen;
    // Hands a picture and its text to the share action; false with the reason when it failed.
    std::function<bool(const std::filesystem::path& picture, const std::string& text, std::string& error)> share;
    // The cloud save's transport (the app's, outliving every game); null: no network here.
    net::HttpClient* http = nullptr;
    // The folder the store lives in; empty while the store is in memory only.
    std::filesystem::path dataFolder;
    // Ends the running game at the end of this frame (it goes to the background first, so it
    // saves), calls `between` while no game runs, then starts the game again from scene 0 on
    // the same store. Null until the app sets it.
    std::function<void(std::function<void()> between)> restartGame;
    // Set by the app for the one start it concerns; empty when the store opened as it was.
    std::optional<StoreNotice> storeNotice;
    // This start is the one restartGame asked for: the player has just chosen the store.
    bool restartedByGame = false;

    // The engine's own systems.
    std::unique_ptr<Screen> screen;          // set by the front end
    std::unique_ptr<Input> input;            // fed by the front end
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<Physics2D> physics;
    std::unique_ptr<TweenSystem> tweens;
    std::unique_ptr<AudioSystem> audio;      // drained by the front end
    std::unique_ptr<SpriteRegistry> sprites;
    std::vector<Camera*> cameras;            // enabled cameras, in enable order

    // The input phase of a frame: touches and UI presses, finger taps, then tweens.
    void RunInputPhase(const FrameClock& frame);
};

}  // namespace engine
