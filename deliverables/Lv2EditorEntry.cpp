// The LV2 editor's entry point, in front of JUCE's (compiled as juceLv2uiDescriptor).
//
// JUCE's editor reaches its plug-in through the host's instance-access pointer and builds the
// editor inside the processor's code. With two copies of a bundle on the host's path (an installed
// one and another of the same URI), a host can take the plug-in from one library and the editor
// from the other: two copies of JUCE, each with its own message manager and desktop, would then
// share one component tree, and the editor crashes when it is deleted. So the editor is always
// made by the library that made the instance: this entry forwards every call to that library's own
// descriptor, keeping it loaded until the editor is gone.

#include <lv2/options/options.h>
#include <lv2/ui/ui.h>

#include <dlfcn.h>

#include <cstring>

// The build renames JUCE's exported function so that this one can take its name.
#undef lv2ui_descriptor
extern "C" const LV2UI_Descriptor* juceLv2uiDescriptor(uint32_t index);

namespace
{
/** An editor made by a descriptor, this library's or another copy's. */
struct ForwardedEditor
{
    const LV2UI_Descriptor* descriptor = nullptr;
    LV2UI_Handle editor = nullptr;
    void* library = nullptr; // a reference on the other copy, none for this one
};

const void* findFeature(const LV2_Feature* const* features, const char* uri)
{
    for (auto* const* f = features; f != nullptr && *f != nullptr; ++f)
        if (std::strcmp((*f)->URI, uri) == 0)
            return (*f)->data;
    return nullptr;
}

/** The library that holds `instance`, a plug-in object of JUCE's LV2 adapter, whose first word
    points into the tables of the code that made it; nullptr when that is this library. */
void* libraryMaking(const void* instance)
{
    Dl_info mine {}, theirs {};
    if (instance == nullptr || dladdr(reinterpret_cast<const void*>(&juceLv2uiDescriptor), &mine) == 0)
        return nullptr;
    const auto* table = *static_cast<const void* const*>(instance);
    if (dladdr(table, &theirs) == 0 || theirs.dli_fbase == mine.dli_fbase || theirs.dli_fname == nullptr)
        return nullptr;
    return dlopen(theirs.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_LOCAL);
}

const LV2UI_Descriptor* descriptorOf(void* library)
{
    if (library == nullptr)
        return juceLv2uiDescriptor(0);
    using Entry = const LV2UI_Descriptor* (*)(uint32_t);
    const auto entry = reinterpret_cast<Entry>(dlsym(library, "lv2ui_descriptor"));
    return entry != nullptr ? entry(0) : nullptr;
}

LV2UI_Handle instantiate(const LV2UI_Descriptor*, const char* pluginUri, const char* bundlePath,
                         LV2UI_Write_Function write, LV2UI_Controller controller, LV2UI_Widget* widget,
                         const LV2_Feature* const* features)
{
    auto* library = libraryMaking(findFeature(features, "http://lv2plug.in/ns/ext/instance-access"));
    const auto* descriptor = descriptorOf(library);
    LV2UI_Handle editor = nullptr;
    if (descriptor != nullptr && std::strcmp(descriptor->URI, juceLv2uiDescriptor(0)->URI) == 0)
        editor = descriptor->instantiate(descriptor, pluginUri, bundlePath, write, controller, widget, features);
    if (editor == nullptr)
    {
        if (library != nullptr)
            dlclose(library);
        return nullptr;
    }
    return new ForwardedEditor { descriptor, editor, library };
}

void cleanup(LV2UI_Handle handle)
{
    auto* forwarded = static_cast<ForwardedEditor*>(handle);
    forwarded->descriptor->cleanup(forwarded->editor);
    if (forwarded->library != nullptr)
        dlclose(forwarded->library);
    delete forwarded;
}

void portEvent(LV2UI_Handle handle, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
{
    auto* forwarded = static_cast<ForwardedEditor*>(handle);
    if (forwarded->descriptor->port_event != nullptr)
        forwarded->descriptor->port_event(forwarded->editor, port, size, format, buffer);
}

/** The interface `uri` of the descriptor that made the editor. */
template <typename Interface>
const Interface* interfaceOf(const ForwardedEditor& forwarded, const char* uri)
{
    return static_cast<const Interface*>(forwarded.descriptor->extension_data(uri));
}

// The interfaces JUCE's editor offers, each call passed on with the editor's own handle.
const LV2UI_Resize resize { nullptr, [](LV2UI_Feature_Handle handle, int width, int height) {
                               const auto& forwarded = *static_cast<ForwardedEditor*>(handle);
                               const auto* target = interfaceOf<LV2UI_Resize>(forwarded, LV2_UI__resize);
                               return target != nullptr ? target->ui_resize(forwarded.editor, width, height) : 1;
                           } };

const LV2UI_Idle_Interface idle { [](LV2UI_Handle handle) {
    const auto& forwarded = *static_cast<ForwardedEditor*>(handle);
    const auto* target = interfaceOf<LV2UI_Idle_Interface>(forwarded, LV2_UI__idleInterface);
    return target != nullptr ? target->idle(forwarded.editor) : 1;
} };

const LV2_Options_Interface options {
    [](LV2_Handle handle, LV2_Options_Option* wanted) -> uint32_t {
        const auto& forwarded = *static_cast<ForwardedEditor*>(handle);
        const auto* target = interfaceOf<LV2_Options_Interface>(forwarded, LV2_OPTIONS__interface);
        return target != nullptr ? target->get(forwarded.editor, wanted) : LV2_OPTIONS_ERR_UNKNOWN;
    },
    [](LV2_Handle handle, const LV2_Options_Option* given) -> uint32_t {
        const auto& forwarded = *static_cast<ForwardedEditor*>(handle);
        const auto* target = interfaceOf<LV2_Options_Interface>(forwarded, LV2_OPTIONS__interface);
        return target != nullptr ? target->set(forwarded.editor, given) : LV2_OPTIONS_ERR_UNKNOWN;
    }
};

const void* extensionData(const char* uri)
{
    // Offered as JUCE's editor offers them; every copy of this library offers the same.
    if (juceLv2uiDescriptor(0)->extension_data(uri) == nullptr)
        return nullptr;
    if (std::strcmp(uri, LV2_UI__resize) == 0)
        return &resize;
    if (std::strcmp(uri, LV2_UI__idleInterface) == 0)
        return &idle;
    if (std::strcmp(uri, LV2_OPTIONS__interface) == 0)
        return &options;
    return nullptr;
}
} // namespace

extern "C" __attribute__((visibility("default"))) const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index)
{
    if (index != 0)
        return nullptr;
    static const LV2UI_Descriptor descriptor { juceLv2uiDescriptor(0)->URI, instantiate, cleanup, portEvent,
                                              extensionData };
    return &descriptor;
}
