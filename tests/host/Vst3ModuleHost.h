#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace zarqtest
{
/** A VST3 host that loads a bundle's module itself and unloads it after its last instance, as
    some hosts do (JUCE's own hosting keeps every module it loaded until it shuts down). It makes
    the calls such a host makes, in their order: dlopen, ModuleEntry and the factory; one audio
    component, initialised, and its edit controller, initialised and connected to it; the editor
    view attached to a host window and removed again; then everything released in reverse order,
    ModuleExit and dlclose. The view's frame offers a run loop, served by this process's message
    loop, as Linux hosts do. */
class Vst3ModuleHost
{
public:
    /** Loads the module of `bundle` (a .vst3 folder) and creates its component and controller;
        isReady() tells whether all of it worked. */
    explicit Vst3ModuleHost(const juce::File& bundle);
    /** Closes the editor, releases the plug-in and unloads the module. */
    ~Vst3ModuleHost();

    bool isReady() const;
    /** The module's shared library inside the bundle. */
    static juce::File binaryOf(const juce::File& bundle);

    /** Attaches the editor view to the X window `parent`; false when there is none to attach. */
    bool openEditor(void* parent);
    /** The attached view's size, empty without one. */
    juce::Rectangle<int> editorSize() const;
    void closeEditor();

private:
    struct Plugin;
    std::unique_ptr<Plugin> plugin;
};
} // namespace zarqtest
