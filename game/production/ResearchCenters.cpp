// The three research centre kinds, each bound to its own record.
#include "game/production/ResearchCenters.h"

namespace game {

ResearchCenterSmall::ResearchCenterSmall() : ResearchCenter(&stats::Catalogue::smallResearchCenter) {}
ResearchCenterBig::ResearchCenterBig() : ResearchCenter(&stats::Catalogue::bigResearchCenter) {}
ResearchCenterTheBiggest::ResearchCenterTheBiggest()
    : ResearchCenter(&stats::Catalogue::theBiggestResearchCenter) {}

}  // namespace game
