// The three research centre kinds, each bound to its own record.
#pragma once

#include "game/production/ResearchCenter.h"

namespace game {

class ResearchCenterSmall final : public ResearchCenter {
public:
    ResearchCenterSmall();
};

class ResearchCenterBig final : public ResearchCenter {
public:
    ResearchCenterBig();
};

class ResearchCenterTheBiggest final : public ResearchCenter {
public:
    ResearchCenterTheBiggest();
};

}  // namespace game
