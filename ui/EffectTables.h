#pragma once
// How an effect parameter reads: the step that its up-down position is multiplied by and
// the unit written after the number. One table serves the console's reports and the
// user's clicks, so a parameter reads the same whichever way it changed.

struct EffectParamUnit {
    int step;           // 1, or 10 for the delay times
    const char* unit;   // "ms", "%" or ""
};

// The number of parameters of a type (5 to 12); 0 for a type outside the twelve.
int EffectParamCount(int type);
// The step and unit of parameter p of a type; null outside the type's parameters.
const EffectParamUnit* EffectParamDisplay(int type, int param);
