/*
 * Builds a coupling whose members keep their list order, so each member's position is also its bit
 * in the views mask and in the rule's result.
 */
#include "Coupling.h"

#include <cassert>
#include <cstddef>

Coupling::Coupling(std::initializer_list<int> list, Rule r, std::initializer_list<int> viewList) : rule(r)
{
    assert(list.size() <= (std::size_t) maxMembers && r != nullptr);
    // In release builds, members beyond maxMembers are dropped.
    for (int parameter : list)
        if (count < maxMembers)
            members[count++] = parameter;
    for (int parameter : viewList)
    {
        const int position = positionOf(parameter);
        assert(position >= 0);
        if (position >= 0)
            views |= uint32_t { 1 } << position;
    }
}

int Coupling::positionOf(int parameter) const noexcept
{
    for (int k = 0; k < count; ++k)
        if (members[k] == parameter)
            return k;
    return -1;
}
