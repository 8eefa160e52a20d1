/*
 * Holds the step and unit of each parameter for twelve effect types, indexed by type and then by
 * parameter. Types that read alike share a list: types 0 to 2 all use the six reverb entries. Both
 * lookups go through the same static table.
 */
#include "ui/EffectTables.h"
#include <array>
#include <cstddef>
#include <vector>

namespace {
constexpr EffectParamUnit Ms{1, "ms"};
constexpr EffectParamUnit Ms10{10, "ms"};
constexpr EffectParamUnit Pct{1, "%"};
constexpr EffectParamUnit Num{1, ""};

const std::array<std::vector<EffectParamUnit>, 12>& Table()
{
    static const std::vector<EffectParamUnit> reverb = {Ms, Pct, Num, Num, Pct, Pct};
    static const std::vector<EffectParamUnit> delay = {Ms10, Num, Num, Num, Num};
    static const std::vector<EffectParamUnit> stdelay = {Ms10, Ms10, Num, Num, Pct, Pct, Pct};
    static const std::vector<EffectParamUnit> modulation = {Pct, Num, Pct, Pct, Pct};
    static const std::vector<EffectParamUnit> delayRev = {Ms, Pct, Num, Num, Pct, Ms10, Pct, Num, Pct, Pct};
    static const std::vector<EffectParamUnit> stDelayRev = {Ms,   Pct, Num, Num, Pct, Ms10,
                                                            Ms10, Pct, Pct, Num, Pct, Pct};
    static const std::vector<EffectParamUnit> modRev = {Ms, Pct, Num, Num, Pct, Pct, Num, Pct, Pct, Pct};
    static const std::array<std::vector<EffectParamUnit>, 12> table = {
        reverb, reverb, reverb, delay, stdelay, modulation, modulation, modulation, delayRev, stDelayRev, modRev, modRev};
    return table;
}
}

int EffectParamCount(int type)
{
    return type >= 0 && type < int(Table().size()) ? int(Table()[std::size_t(type)].size()) : 0;
}

const EffectParamUnit* EffectParamDisplay(int type, int param)
{
    // A type outside the table has a count of 0, so this test turns away every param for it before
    // the table is indexed.
    if (param < 0 || param >= EffectParamCount(type))
        return nullptr;
    // The table is static and constant, so the pointer stays valid after the call.
    return &Table()[std::size_t(type)][std::size_t(param)];
}
