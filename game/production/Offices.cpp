// The eight office kinds: each counts itself in its own counter of the economy manager.
#include "game/production/Offices.h"

#include "game/economy/StatsManager.h"

namespace game {

Office1::Office1() : Office(&StatsManager::office1Amount) {}
Office2::Office2() : Office(&StatsManager::office2Amount) {}
Office3::Office3() : Office(&StatsManager::office3Amount) {}
Office4::Office4() : Office(&StatsManager::office4Amount) {}
Office5::Office5() : Office(&StatsManager::office5Amount) {}
Office6::Office6() : Office(&StatsManager::office6Amount) {}
Office7::Office7() : Office(&StatsManager::office7Amount) {}
Office8::Office8() : Office(&StatsManager::office8Amount) {}

}  // namespace game
