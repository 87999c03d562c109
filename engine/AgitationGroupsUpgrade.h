#pragma once

#include "StateFormat.h"
#include "StateHeader.h"
#include "SyncControl.h"

/** Parameter indices of an effect's agitation groups. */
struct AgitationGroupIndices
{
    int speed1 = 0;
    int amplitudes234[3] {};
    int speeds234[3] {};
};

/** The indices of an effect whose amplitudes 2..4 and speeds 2..4 each follow one another. */
constexpr AgitationGroupIndices consecutiveAgitationGroups(int speed1, int amplitude2, int speed2) noexcept
{
    return { speed1, { amplitude2, amplitude2 + 1, amplitude2 + 2 }, { speed2, speed2 + 1, speed2 + 2 } };
}

/**
    The step from state version 102 to 103, when agitation groups 2 to 4 came: in a program or
    preset record their amplitudes and speeds become 0 and their sync records the initial ones,
    and the four group speeds become able to sync.
*/
void upgradeAgitationGroups(float (&amplitudes234)[3], float (&speeds234)[3], SyncControl* syncControls,
                            const AgitationGroupIndices& indices) noexcept;

/** upgradeAgitationGroups over a program record and each preset in it; `arrays(record)` names a
    record's group 2..4 amplitudes and speeds (program and preset records name them alike). */
template <class Program, class GroupArrays>
void upgradeAgitationGroupsOfProgram(Program& program, const AgitationGroupIndices& indices, GroupArrays arrays) noexcept
{
    const auto upgrade = [&indices, &arrays](auto& record) noexcept {
        auto groups = arrays(record);
        upgradeAgitationGroups(*groups.first, *groups.second, record.syncControls, indices);
    };
    upgrade(program);
    for (auto& preset : program.presets)
        upgrade(preset);
}

/** The state format's step from version 102, running `Upgrade` on each program record. */
template <class Program, void (*Upgrade)(Program&) noexcept>
StateUpgrade agitationGroupsUpgrade()
{
    return { "version 102 to 103: agitation groups 2 to 4", kOldestStateVersion,
             [](void* program) noexcept { Upgrade(*static_cast<Program*>(program)); } };
}
