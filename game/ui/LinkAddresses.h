// The addresses the game's links open. They are release settings: change them here.
#pragma once

namespace game {

inline constexpr const char* kContactMailAddress = "mailto:hello@voltmere.example";
inline constexpr const char* kAuthorProfileAddress = "https://social.voltmere.example/authors";
inline constexpr const char* kMakerProfileAddress = "https://social.voltmere.example/voltmere";
// The same page in the social network's own app; a desktop has no such app, so the web page opens.
inline constexpr const char* kMakerAppAddress = "social://page/voltmere";
inline constexpr const char* kStorePageAddress = "https://store.voltmere.example/voltmere";

}  // namespace game
