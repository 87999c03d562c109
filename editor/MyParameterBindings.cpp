/*
 * Owns a panel's bindings and drives them as a group. `refresh` builds a per-pass cache of the
 * effect's changed flags and widens each binding's indices by a group named with `couple`, or else
 * by the parameter table's coupling for that index. A binding is refreshed when any of those flags
 * was set, and every binding gets its per-pass and enable work whatever the flags. Highlight,
 * query, defaults and lookup scan the bindings in the order they were added.
 */
#include "MyParameterBindings.h"

#include "MyEffect.h"

#include <algorithm>

void MyParameterBindings::couple(std::vector<int> indices)
{
    coupled.push_back(std::move(indices));
}

void MyParameterBindings::refresh(MyEffect& effect, bool everyBinding)
{
    const int count = effect.getMyNumParameters();
    // -1 not read yet; the flags clear on reading, so each is read once per pass.
    std::vector<signed char> flags((size_t) juce::jmax(0, count), -1);
    const auto changed = [&](int index) {
        // Out-of-range indices, -1 among them, count as unchanged and are never passed to the
        // effect.
        if (index < 0 || index >= count)
            return false;
        auto& flag = flags[(size_t) index];
        if (flag < 0)
            flag = effect.isParameterChanged(index) ? 1 : 0;
        return flag == 1;
    };
    const auto* table = effect.getParameterTable();
    const auto changedWithGroup = [&](int index) {
        // Only the first named group that contains `index` is used, and the table's coupling only
        // when no named group does. With groups {2,3} and {3,5}, index 3 reads the flags of 2 and
        // 3 only.
        for (const auto& group : coupled)
        {
            if (std::find(group.begin(), group.end(), index) == group.end())
                continue;
            bool any = false;
            for (int member : group)
                any = changed(member) || any; // every flag of the group is read
            return any;
        }
        // The parameters the table couples are refreshed together as well.
        if (const auto* coupling = table != nullptr ? (*table)[index].coupling : nullptr)
        {
            bool any = false;
            for (int k = 0; k < coupling->size(); ++k)
                any = changed(coupling->member(k)) || any;
            return any;
        }
        return changed(index);
    };

    for (auto& binding : bindings)
    {
        bool any = false;
        for (int index : binding->getRefreshIndices())
            any = changedWithGroup(index) || any;
        // With `everyBinding` every widget is refreshed, yet the flags are still read above and so
        // cleared.
        if (any || everyBinding)
            binding->refresh();
        // Runs after `refresh`, whether or not `refresh` ran.
        binding->refreshAlways();
        binding->refreshEnabled();
    }
}

void MyParameterBindings::refreshParameter(int index)
{
    for (auto& binding : bindings)
        if (binding->getParameterIndex() == index)
            binding->refresh();
}

void MyParameterBindings::takeDefaults()
{
    for (auto& binding : bindings)
        binding->takeDefault();
}

bool MyParameterBindings::highlight(int index, bool isHighlighted, short colourIndex)
{
    bool shown = false;
    for (auto& binding : bindings)
        shown = binding->highlight(index, isHighlighted, colourIndex) || shown;
    return shown;
}

int MyParameterBindings::parameterIndexOf(const juce::Component& component) const
{
    for (const auto& binding : bindings)
        if (&binding->getWidget() == &component)
            return binding->hostIndexOf(component);
    return -1;
}

MyParameterBinding* MyParameterBindings::find(const juce::Component& component) const
{
    for (const auto& binding : bindings)
        if (&binding->getWidget() == &component)
            return binding.get();
    return nullptr;
}

void MyParameterBindings::clear()
{
    // Destroying the bindings removes their listeners from the widgets, so this must run before
    // the widgets go. Clearing the groups as well means a rebuilt panel starts uncoupled.
    bindings.clear();
    coupled.clear();
}
