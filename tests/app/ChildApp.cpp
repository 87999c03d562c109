#include "ChildApp.h"

#include "MessageLoop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace zarqtest
{
ChildApp::ChildApp(const juce::File& executable, const juce::File& home, const juce::StringArray& environment,
                   bool setConfigHome)
    : errors(home.getChildFile("stderr.txt"))
{
    juce::StringArray replaced { "HOME", "XDG_CONFIG_HOME" };
    for (const auto& entry : environment)
        replaced.add(entry.upToFirstOccurrenceOf("=", false, false));
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry(*e);
        if (! replaced.contains(juce::String(entry).upToFirstOccurrenceOf("=", false, false)))
            env.push_back(entry);
    }
    env.push_back("HOME=" + home.getFullPathName().toStdString());
    if (setConfigHome)
        env.push_back("XDG_CONFIG_HOME=" + home.getChildFile(".config").getFullPathName().toStdString());
    for (const auto& entry : environment)
        env.push_back(entry.toStdString());
    std::vector<char*> envp;
    for (auto& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string errorPath = errors.getFullPathName().toStdString();
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string path = executable.getFullPathName().toStdString();
    char* argv[] = { const_cast<char*>(path.c_str()), nullptr };
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data()) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
}

ChildApp::~ChildApp()
{
    if (pid > 0)
        stopWith(SIGKILL);
}

int ChildApp::stopWith(int signal, int timeoutMs)
{
    if (pid <= 0)
        return -1;
    kill(pid, signal);
    int status = 0;
    bool ended = false; // the wait reaps the child once; asking again would fail
    waitUntil([&] { return ended = ended || waitpid(pid, &status, WNOHANG) == pid; }, timeoutMs);
    if (! ended)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    pid = 0;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace
{
bool findMapped(Display* display, Window window, const std::string& title)
{
    // JUCE writes the title as UTF-8 text; the bytes of an ASCII title are the title.
    XTextProperty name {};
    if (XGetWMName(display, window, &name) != 0 && name.value != nullptr)
    {
        const bool match = title == std::string(reinterpret_cast<const char*>(name.value), name.nitems);
        XFree(name.value);
        XWindowAttributes attributes;
        if (match && XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable)
            return true;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && ! found; ++i)
        found = findMapped(display, children[i], title);
    if (children != nullptr)
        XFree(children);
    return found;
}
} // namespace

bool windowIsMapped(const juce::String& title)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    // Windows of other tests come and go while the tree is walked: a vanished one is an error
    // that Xlib's default handler would answer with exit().
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const bool found = findMapped(display, DefaultRootWindow(display), title.toStdString());
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found;
}

juce::String jackConnections()
{
    // A server that stalls must not stall the test: the listing gets 5 s.
    juce::ChildProcess lsp;
    if (! lsp.start(juce::StringArray { "timeout", "5", "jack_lsp", "-c" }))
        return {};
    return lsp.readAllProcessOutput();
}
} // namespace zarqtest
