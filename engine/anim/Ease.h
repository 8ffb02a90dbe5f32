// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1, except Punch).
#pragma once

namespace engine {

enum class Ease { Linear, OutQuad, OutBack, InBack, InOutSine, Punch };

const char* EaseName(Ease e);
float Evaluate(Ease ease, float t);

// A decaying wobble: 0 at both ends. `vibrato` half-swings; swings back past the start are
// scaled by `elasticity` (0..1). Punch tweens add punch * PunchCurve(t) to the start value.
float PunchCurve(float t, int vibrato = 10, float elasticity = 1);

}  // namespace engine
