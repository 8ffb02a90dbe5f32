// The sim's command table: names, usage lines and handlers.
#include "app/sim/SimCommands.h"

namespace app {

namespace {
using Json = SimSession::Json;
using Answer = SimSession::Answer;
}  // namespace

// Ties each command name of the sim protocol to a usage line and to a function that forwards the
// parsed JSON to one SimSession method. The table is built on the first call and handed out by
// const reference from then on, so FindSimCommand can return a pointer straight into it that stays
// good until the program ends. The names must also stand in the field table of SimLine.cpp:
// ParseCommandLine refuses a name it does not find there, so a command added here alone never
// passes that check. Argument types are checked there too, while ranges and missing fields are
// left to the session's methods.
const std::vector<SimCommand>& SimCommands() {
    // Every lambda captures nothing, which is what lets it convert to the plain function pointer
    // in `run`; one that captured would not compile here. As every row has a handler,
    // `unavailable` is empty throughout; a row with a null `run` would carry its reason there. The
    // usage lines are raw strings so that their JSON quotes need no escapes, but a closing
    // parenthesis followed directly by a quote ends such a string, so that pair cannot appear
    // inside a usage text.
    static const std::vector<SimCommand> table = {
        {"frames", R"({"cmd":"frames","n":N}  run N frames of the fixed step)",
         [](SimSession& s, const Json& c) { return s.Frames(c); }, ""},
        {"advance", R"({"cmd":"advance","seconds":S}  run frames until S seconds of game time have passed)",
         [](SimSession& s, const Json& c) { return s.Advance(c); }, ""},
        {"press", R"({"cmd":"press","id":"GUI.SellPower"}  press a control as a finger would, one press a frame)",
         [](SimSession& s, const Json& c) { return s.Press(c); }, ""},
        {"hold", R"({"cmd":"hold","id":"UpgradeGUI.CoalBurnerProduction","seconds":S}  hold a finger on a control for S real seconds, then lift)",
         [](SimSession& s, const Json& c) { return s.Hold(c); }, ""},
        {"tap", R"({"cmd":"tap","tile":[X,Y]} | {"cmd":"tap","world":[x,y]} | {"cmd":"tap","screen":[px,py]})",
         [](SimSession& s, const Json& c) { return s.Tap(c); }, ""},
        {"drag", R"({"cmd":"drag","tiles":[[X,Y],...]}  hold still, then drag across the tiles and lift)",
         [](SimSession& s, const Json& c) { return s.Drag(c); }, ""},
        {"finger",
         R"({"cmd":"finger","phase":"down|move|stay|up","finger":F,"tile":[X,Y]|"world":[x,y]|"screen":[px,py]})",
         [](SimSession& s, const Json& c) { return s.Finger(c); }, ""},
        {"camera", R"({"cmd":"camera","center":[x,y],"zoom":"far"|"close"|SIZE}  pan and zoom the map camera)",
         [](SimSession& s, const Json& c) { return s.CameraCommand(c); }, ""},
        {"key", R"({"cmd":"key","key":"back"}  a key: "back", or a shortcut "b" "d" "u" "r" "s" "m" "+" "-")",
         [](SimSession& s, const Json& c) { return s.Key(c); }, ""},
        {"pause", R"({"cmd":"pause"}  the application goes to the background)",
         [](SimSession& s, const Json& c) { return s.Pause(c); }, ""},
        {"resume", R"({"cmd":"resume"}  the application comes back)",
         [](SimSession& s, const Json& c) { return s.Resume(c); }, ""},
        {"clock",
         R"({"cmd":"clock","advance":S} | {"cmd":"clock","uptime":U,"local":"2026-01-01T12:00:00","utcOffset":7200})",
         [](SimSession& s, const Json& c) { return s.Clock(c); }, ""},
        {"restart", R"({"cmd":"restart"}  close the game and start it again from scene 0 on the same data)",
         [](SimSession& s, const Json& c) { return s.Restart(c); }, ""},
        {"state", R"({"cmd":"state"}  resources, rates, flags, buildings, research, areas, message line)",
         [](SimSession& s, const Json& c) { return s.State(c); }, ""},
        {"text", R"({"cmd":"text","id":"GUI.moneyText"}  the text a player sees there, its colour, and whether it is visible)",
         [](SimSession& s, const Json& c) { return s.Text(c); }, ""},
        {"ui", R"({"cmd":"ui"}  every visible control and text with id, text, colour, interactable, on screen)",
         [](SimSession& s, const Json& c) { return s.Ui(c); }, ""},
        {"map", R"({"cmd":"map"}  buildable and free tiles, areas, obstacles, buildings by tile)",
         [](SimSession& s, const Json& c) { return s.Map(c); }, ""},
        {"prefs", R"({"cmd":"prefs"}  every key of the preference store with type and value)",
         [](SimSession& s, const Json& c) { return s.Prefs(c); }, ""},
        {"set", R"({"cmd":"set","field":"money","value":1e6} | {"cmd":"set","field":"unlockedTech","index":i,"value":v})",
         [](SimSession& s, const Json& c) { return s.Set(c); }, ""},
        {"clipboard", R"({"cmd":"clipboard"} | {"cmd":"clipboard","set":"text"}  read or fill the game's clipboard)",
         [](SimSession& s, const Json& c) { return s.Clipboard(c); }, ""},
        {"cloud",
         R"({"cmd":"cloud","server":URL} | {"cmd":"cloud","action":"code|link|sync|choose|unlink","code":C,"keep":"here|there"}  the cloud save; waits for the transfer)",
         [](SimSession& s, const Json& c) { return s.Cloud(c); }, ""},
        {"screen",
         R"({"cmd":"screen","size":[W,H],"top":T,"bottom":B,"left":L,"right":R}  the screen's size and the pixels its bars take)",
         [](SimSession& s, const Json& c) { return s.ScreenCommand(c); }, ""},
        {"ads",
         R"({"cmd":"ads","fill":true,"latency":S,"viewer":"watch|skip|fail|never","network":"mediation|fallback","stray":"placement"})",
         [](SimSession& s, const Json& c) { return s.Ads(c); }, ""},
        {"notify", R"({"cmd":"notify","kind":"Gift|Rate|RewardedAd"}  raise a notification icon)",
         [](SimSession& s, const Json& c) { return s.Notify(c); }, ""},
        {"services", R"({"cmd":"services","signIn":false}  let the game-services stand-in accept sign-ins (or not))",
         [](SimSession& s, const Json& c) { return s.Services(c); }, ""},
        {"help", R"({"cmd":"help"} | {"cmd":"help","about":"frames"})",
         [](SimSession& s, const Json& c) { return s.Help(c); }, ""},
        {"quit", R"({"cmd":"quit"}  end the run (also at the end of input))",
         [](SimSession& s, const Json& c) { return s.Quit(c); }, ""},
    };
    return table;
}

// The result points into the static table: the caller does not own it, must not delete it, and may
// keep it. An unknown name gives null, so test the result before reading `run` from it.
const SimCommand* FindSimCommand(const std::string& name) {
    for (const SimCommand& command : SimCommands()) {
        // With a std::string on the left this compares characters, not addresses. The match is
        // exact and minds case: "state" finds its row, "State" and "stat" do not. The first match
        // wins, so a second row with the same name would never be reached.
        if (name == command.name) return &command;
    }
    return nullptr;
}

}  // namespace app
