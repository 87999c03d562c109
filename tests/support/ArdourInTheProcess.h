#pragma once

namespace zarqtest
{
/** While alive, the test process looks to the effects and bundles loaded into it like a process
    in which Ardour's engine library of this revision ("7.3.0~ds0") runs: it exports the revision
    text as libardour does (tests/CMakeLists.txt has the test binaries export it). Null: no
    Ardour. Restores the previous text at the end of scope. Not for use by two threads at once. */
class ArdourInTheProcess
{
public:
    explicit ArdourInTheProcess(const char* revision);
    ~ArdourInTheProcess();

    ArdourInTheProcess(const ArdourInTheProcess&) = delete;
    ArdourInTheProcess& operator=(const ArdourInTheProcess&) = delete;

private:
    const char* previous;
};
} // namespace zarqtest
