// The research flags as the buildings read them: whether a technology (by index) is researched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

// The research panel publishes its flag list here while it lives, so that plants can ask for
// their manager technology without depending on the panel itself.
class UnlockedTech {
public:
    // The flag at `index` as stored; 0 with no published list or an index outside it.
    static int32_t Flag(int index);
    // True when the flag at `index` is 1.
    static bool IsUnlocked(int index);
    // The list stays owned by the publisher; publish null before it goes away.
    static void Publish(const std::vector<int32_t>* flags);
};

}  // namespace game
