#pragma once

#include "MyParameterBinding.h"

#include <memory>
#include <utility>
#include <vector>

class MyEffect;

/** A panel's widget bindings, and the operations that run over all of them: the refresh from
    the effect's changed flags, the host highlight, the parameter-under-mouse query and the
    defaults for Alt-click. Message thread only. */
class MyParameterBindings
{
public:
    MyParameterBindings() = default;

    /** Creates a binding; it lives as long as this set. */
    template <typename Binding, typename... Args>
    Binding& add(Args&&... args)
    {
        auto binding = std::make_unique<Binding>(std::forward<Args>(args)...);
        auto& added = *binding;
        bindings.push_back(std::move(binding));
        return added;
    }

    /** Parameters the effect changes together: a changed flag on any of them refreshes the
        widgets of all (every flag of the group is read, and so cleared). The couplings of the
        effect's parameter table are such groups without being named here. */
    void couple(std::vector<int> indices);

    /** Reads the changed flag of each bound parameter once (reading clears it) and refreshes
        every widget whose parameter changed, or every widget with `everyBinding`; the widgets
        notify nobody. Then, whatever the flags, each binding's every-pass work and enable rule. */
    void refresh(MyEffect& effect, bool everyBinding = false);
    /** Refreshes the widgets now bound to `index` whatever its flag (the flag is left alone). */
    void refreshParameter(int index);
    void takeDefaults();
    /** The host's highlight of `index` on every widget that shows it; true when any did. */
    bool highlight(int index, bool isHighlighted, short colourIndex);
    /** The parameter of the binding whose widget is `component`, -1 for none. */
    int parameterIndexOf(const juce::Component& component) const;
    /** The binding of `component`, null for none. */
    MyParameterBinding* find(const juce::Component& component) const;
    /** Ends every binding (each stops listening to its widget) while the widgets still exist. */
    void clear();

private:
    std::vector<std::unique_ptr<MyParameterBinding>> bindings;
    std::vector<std::vector<int>> coupled;

    JUCE_DECLARE_NON_COPYABLE(MyParameterBindings)
};
