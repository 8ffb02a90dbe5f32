// docs/sim.md is the protocol's reference: it must name every command the sim takes and every
// field that `state` reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sim/SimCommands.h"
#include "app/sim/SimLine.h"
#include "app/sim/SimSession.h"

namespace {

using Json = nlohmann::json;

// A file that cannot be opened gives an empty string and no error, which is why the first test
// asserts that the text is not empty.
std::string SimDoc() {
    std::ifstream in(std::string(VOLTMERE_ASSETS_DIR) + "/../docs/sim.md");
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every key of an answer, nested objects and the entries of lists included.
void Keys(const Json& value, std::vector<std::string>& out) {
    // Names are collected without their path and with repeats. A key that occurs in two objects
    // therefore needs only one mention in the document, and plain values inside a list add
    // nothing.
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            out.push_back(key);
            Keys(item, out);
        }
    } else if (value.is_array()) {
        for (const Json& item : value) Keys(item, out);
    }
}

}  // namespace

TEST(SimDocs, EveryCommandIsDispatchedCheckedAndDocumented) {
    const std::string doc = SimDoc();
    ASSERT_FALSE(doc.empty());
    std::vector<std::string> dispatched;
    for (const app::SimCommand& c : app::SimCommands()) dispatched.emplace_back(c.name);
    std::vector<std::string> checked = app::ProtocolCommandNames();
    // The two lists may be in different orders, so both are sorted first. Comparing vectors and
    // not sets also catches a name listed twice on one side.
    std::sort(dispatched.begin(), dispatched.end());
    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(dispatched, checked) << "the command table and the field grammar name the same commands";
    for (const std::string& name : dispatched) {
        // The search includes the closing quote, so a command is not taken as documented because a
        // longer name begins with it. The document has to write it without spaces, as in
        // {"cmd":"state".
        EXPECT_NE(doc.find("{\"cmd\":\"" + name + "\""), std::string::npos) << name << " is not in docs/sim.md";
    }
}

TEST(SimDocs, EveryStateFieldIsDocumented) {
    app::GameOptions options;
    options.persistent = false;
    app::SimSession session(options);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    int line = 0;
    // A wind turbine on the map, so the buildings list has an entry.
    const char* commands[] = {R"({"cmd":"frames","n":5})",
                              R"({"cmd":"press","id":"GUI.BuildMode"})",
                              R"({"cmd":"press","id":"BuildGUI.ChooseBuilding.0"})",
                              R"({"cmd":"frames","n":20})",
                              R"({"cmd":"tap","tile":[1,1]})",
                              R"({"cmd":"press","id":"BuildingSystem.PlaceBuilding"})",
                              R"({"cmd":"frames","n":40})"};
    for (const char* command : commands) {
        // Stops at the first refused step, since the later ones depend on it.
        ASSERT_TRUE(Json::parse(session.HandleLine(command, ++line))["ok"].get<bool>()) << command;
    }
    const Json state = Json::parse(session.HandleLine(R"({"cmd":"state"})", ++line));
    // With an empty list, Keys would find no building fields and their absence from the document
    // would go unnoticed.
    ASSERT_FALSE(state["buildings"].empty());
    std::vector<std::string> keys;
    Keys(state, keys);
    const std::string doc = SimDoc();
    for (const std::string& key : keys) {
        // Every answer carries "ok", so it belongs to the protocol and is no field of the state.
        if (key == "ok") continue;
        // The backticks force a whole-name match: `time` is not satisfied by a longer name that
        // contains it.
        EXPECT_NE(doc.find("`" + key + "`"), std::string::npos) << "state field " << key << " is not in docs/sim.md";
    }
}
