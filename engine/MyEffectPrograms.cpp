// Program and preset logic over an effect's value list (ProgramValues): storing values into the
// current program.

#include "MyEffect.h"

void MyEffect::storeProgramValue(int index, float value)
{
    const auto* values = getProgramValues();
    const auto* entry = values != nullptr ? values->find(index) : nullptr;
    if (entry != nullptr)
        values->write(getProgramRecord(currentProgram), false, *entry, value);
}
