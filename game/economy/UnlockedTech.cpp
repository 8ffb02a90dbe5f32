// The research flags as the buildings read them: whether a technology (by index) is researched.
#include "game/economy/UnlockedTech.h"

namespace game {
namespace {

const std::vector<int32_t>* published = nullptr;

}  // namespace

int32_t UnlockedTech::Flag(int index) {
    if (!published || index < 0 || std::size_t(index) >= published->size()) return 0;
    return (*published)[std::size_t(index)];
}

bool UnlockedTech::IsUnlocked(int index) { return Flag(index) == 1; }

void UnlockedTech::Publish(const std::vector<int32_t>* flags) { published = flags; }

}  // namespace game
