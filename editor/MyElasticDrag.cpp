/*
 * Runs one elastic drag. `begin` switches it on and backdates the step clock, and `update` turns
 * the pointer's weighted distance and the milliseconds since the last step into a pull factor.
 * `follow` applies that factor to a thumb position, and `finish` repaints and switches it off.
 * `repaintLine` only works while `active` is set, so `finish` repaints before clearing the flag.
 * `replayDrag` and `drawLine` keep no state.
 */
#include "MyElasticDrag.h"

#include <cmath>

void MyElasticDrag::begin(juce::uint32 elapsedMs)
{
    active = true;
    // Backdating by `elapsedMs` makes the first update see d = elapsedMs. With 0, an update in the
    // same millisecond returns early.
    time = juce::Time::getMillisecondCounter() - elapsedMs;
    factor = 0.0f;
}

bool MyElasticDrag::finish(juce::Component& owner)
{
    if (!active)
        return false;
    // Must come before clearing `active`, since `repaintLine` does nothing once it is false.
    repaintLine(owner);
    active = false;
    return true;
}

void MyElasticDrag::repaintLine(juce::Component& owner) const
{
    if (active)
        if (auto* parent = owner.getParentComponent())
            parent->repaint();
}

void MyElasticDrag::update(float dx, float dy, float reach)
{
    const juce::uint32 now = juce::Time::getMillisecondCounter();
    // This keeps d at least 1 millisecond.
    if (!active || now <= time)
        return;
    const juce::uint32 d = now - time;
    const float dist = 150.0f * std::sqrt(dx * dx + dy * dy);
    // f is 1 while the weighted distance is within reach and shrinks past it. For example, dx = 1,
    // dy = 0 and reach = 50 give dist 150 and f = 1/3.
    const float f = reach / juce::jmax(dist, reach);
    time = juce::Time::getMillisecondCounter();
    // Compounds f over the elapsed milliseconds. With f = 1/3 and d = 2, the factor is 1 - (2/3)^2
    // ≈ 0.56; f = 1 always gives 1.
    factor = (float) juce::jmin(1.0, 1.0 - std::pow(1.0 - (double) f, (double) d));
}

float MyElasticDrag::follow(float from, float pointer, float limit) const
{
    float target = pointer < 0.0f ? 0.0f : (pointer >= limit ? limit : pointer);
    if (active)
    {
        // With factor 0.5, from 10 and target 110, this gives 60.
        target = pull(from, target);
        if (target < 0.0f)
            target = 0.0f;
        else if (target >= limit)
            target = limit - 1.0f;
    }
    return target;
}

void MyElasticDrag::replayDrag(juce::Component& component, float x, float y)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::Point<float> pos(x, y);
    const auto now = juce::Time::getCurrentTime();
    // The mouse-down position equals `pos` and the component is both event target and originator,
    // so the drag reads as starting where it is.
    const juce::MouseEvent drag(source, pos, juce::ModifierKeys::getCurrentModifiers(),
                                juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                &component, &component, now, pos, now, 1, true);
    component.mouseDrag(drag);
}

void MyElasticDrag::drawLine(juce::Graphics& g, juce::Point<float> from, juce::Point<float> to)
{
    g.setColour(juce::Colours::black);
    // Shadow first, so the white line lies on top.
    g.drawLine(from.x + 1.0f, from.y + 1.0f, to.x + 1.0f, to.y + 1.0f, 1.0f);
    g.setColour(juce::Colours::white);
    g.drawLine(from.x, from.y, to.x, to.y, 1.0f);
}
