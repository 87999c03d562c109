#pragma once

#include <string>
#include <vector>

class MyEffect;

namespace juce
{
class AudioProcessorParameter;
}

namespace zarqtest
{
/**
    For every parameter of `effect`: values across 0..1 (and every step of a discrete parameter)
    shown as the host shows them, typed back, must give a value that shows the same text and lies
    within one step of a discrete parameter, or within the text's own resolution (at most 1/16)
    of a continuous one. Reports each failing parameter with its name, value and text.
*/
void expectEveryTextParsesBack(MyEffect& effect);

/**
    A parameter as a host meets it (juce::AudioProcessorParameter, the effect's own or a hosted
    plug-in's): values across 0..1 (every step of a discrete parameter of up to 256 steps, else
    65 points) shown as text, typed back and shown again must give the same text. A discrete
    parameter whose steps all show different texts must also read each text back within half a
    step of the value shown; where steps share a text (a blank one, an on/off choice over eight
    steps) the text cannot tell them apart and only the texts are compared. Returns one message
    per failing value, empty when the parameter passes.
*/
std::vector<std::string> textRoundTripFailures(juce::AudioProcessorParameter& parameter);
} // namespace zarqtest
