// Base of the three research centres: research points once a second from the kind's record.
#pragma once

#include "engine/core/Routine.h"
#include "game/economy/Catalogue.h"
#include "game/map/Building.h"

namespace game {

class ResearchCenter : public Building {
public:
    // First frame: the routine starts; the first points come one second later.
    void Start() override;

protected:
    explicit ResearchCenter(stats::ResearchCenter stats::Catalogue::*record) : record_(record) {}

private:
    engine::Routine Research();
    stats::ResearchCenter stats::Catalogue::*record_;
};

}  // namespace game
