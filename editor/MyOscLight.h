#pragma once

class MyEffect;
class MyTextButtonBase;

/** The OSC activity light: when the effect's OSC highlight flag is set (an "identify" request
    arrived), the panel's OSC button lights red for `milliseconds` and the flag is cleared. The
    delayed switch-off does nothing when the button is gone by then. Message thread only. */
namespace MyOscLight
{
constexpr int milliseconds = 2000;

/** Call at every refresh of the panel. */
void showActivity(MyEffect& effect, MyTextButtonBase& button);
} // namespace MyOscLight
