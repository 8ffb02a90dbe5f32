// The scene's font assets: the front end's font names with a shadowed and a plain look each.
#include "game/ui/FontsAssets.h"

#include "engine/ui/Text.h"

namespace game {
namespace {

std::vector<std::string> Looks(const std::string& font) { return {font + " Shadowed", font + " Plain"}; }

}  // namespace

FontsAssets::FontsAssets()
    : standardFont(engine::fonts::kStandard),
      koreanFont(engine::fonts::kKorean),
      russianFont(engine::fonts::kCyrillic),
      chineseFont(engine::fonts::kChinese),
      standardMaterials(Looks(standardFont)),
      koreanMaterials(Looks(koreanFont)),
      russianMaterials(Looks(russianFont)),
      chineseMaterials(Looks(chineseFont)) {}

void FontsAssets::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace game
