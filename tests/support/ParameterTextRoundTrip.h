#pragma once

class MyEffect;

namespace zarqtest
{
/**
    For every parameter of `effect`: values across 0..1 (and every step of a discrete parameter)
    shown as the host shows them, typed back, must give a value that shows the same text and lies
    within one step of a discrete parameter, or within the text's own resolution (at most 1/16)
    of a continuous one. Reports each failing parameter with its name, value and text.
*/
void expectEveryTextParsesBack(MyEffect& effect);
} // namespace zarqtest
