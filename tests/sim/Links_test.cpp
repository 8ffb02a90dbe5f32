// The contact panel's links reach the platform's open-address service, and only that.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/sim/SimSession.h"

using Json = nlohmann::json;

// Opens the more panel and from it the contact panel, presses three link buttons and reads the
// recorded addresses back from the state, in the order of the presses.
TEST(Links, ContactButtonsHandTheirAddressesToTheOpenAddressService) {
    app::SimSession session{app::GameOptions{}};
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    int line = 0;
    auto send = [&](const std::string& text) { return Json::parse(session.HandleLine(text, ++line)); };
    send(R"({"cmd":"frames","n":3})");
    for (const char* id : {"GUI.MorePanel", "GUI.ContactButton"}) {
        ASSERT_TRUE(send(std::string(R"({"cmd":"press","id":")") + id + "\"}")["ok"].get<bool>()) << id;
        // Sixty frames let a panel finish moving before the next press needs a button on it.
        send(R"({"cmd":"frames","n":60})");
    }
    for (const char* id : {"GUI.MailQo", "GUI.TwitterQo", "GUI.TwitterBrel"}) {
        const Json a = send(std::string(R"({"cmd":"press","id":")") + id + "\"}");
        EXPECT_TRUE(a["ok"].get<bool>()) << id << " " << a.dump();
    }
    const Json opened = send(R"({"cmd":"state"})")["openedAddresses"];
    ASSERT_EQ(opened.size(), 3u) << opened.dump();
    // rfind with position 0 matches only at the start, so this tests the address's scheme.
    EXPECT_EQ(opened[0].get<std::string>().rfind("mailto:", 0), 0u);
    EXPECT_EQ(opened[1].get<std::string>().rfind("https://", 0), 0u);
}
