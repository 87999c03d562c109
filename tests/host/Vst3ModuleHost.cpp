/*
 * Implements the module host behind a private Plugin struct, which owns the loaded library, its
 * factory and every interface taken from them, while the public methods only forward to it. The
 * constructor goes step by step and stops at the first failure, leaving the later pointers null.
 * The two initialised flags record which initialize calls succeeded, so the destructor terminates
 * only those objects. The host application and the view frame are members of Plugin and are never
 * freed by reference counting, so they live exactly as long as the plug-in that was handed them.
 * The editor opens only once the component and controller are connected.
 */
#include "Vst3ModuleHost.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <juce_events/juce_events.h>

#include <dlfcn.h>

#include <cstring>
#include <utility>
#include <vector>

namespace zarqtest
{
using namespace Steinberg;

namespace
{
// Shared queryInterface body: hands back `self` for the interface's own id or for FUnknown and
// nulls `obj` otherwise; it adds no reference, since the objects using it are not counted.
template <typename Interface>
tresult answer(Interface* self, const TUID asked, const TUID own, void** obj)
{
    if (FUnknownPrivate::iidEqual(asked, own) || FUnknownPrivate::iidEqual(asked, FUnknown_iid))
    {
        *obj = self;
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

/** The host context: a name, and no objects to create (the component and the controller of one
    module talk directly). Lives as long as the host. */
struct HostApplication final : Vst::IHostApplication
{
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        return answer(this, iid, Vst::IHostApplication_iid, obj);
    }
    // addRef and release return a constant and delete nothing, because the object is a member of
    // Plugin and is destroyed with it.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    tresult PLUGIN_API getName(Vst::String128 name) override
    {
        // The literal's size counts its terminating zero, so the copy ends the name: 21 characters
        // plus the terminator fit in String128.
        const char16 text[] = u"Zarq module test host";
        std::memcpy(name, text, sizeof(text));
        return kResultOk;
    }
    // `obj` is nulled as well as the result refused, so a caller checking either one sees no
    // instance.
    tresult PLUGIN_API createInstance(TUID, TUID, void** obj) override
    {
        *obj = nullptr;
        return kNotImplemented;
    }
};

/** The view's frame: resizes are granted as asked, and the plug-in's file descriptors are served
    by the host's message loop, as Linux hosts do (the plug-in then runs its windows and timers on
    the host's message thread). */
struct Frame final : IPlugFrame, Linux::IRunLoop
{
    // Removing the callbacks here keeps the message loop from calling a handler after the frame is
    // gone; Plugin also does this earlier, before the module is closed.
    ~Frame() { unregisterAll(); }

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        // The run loop is a second base, so the pointer is cast to that base to get its
        // subobject's address; every other id goes to answer with the IPlugFrame subobject.
        if (FUnknownPrivate::iidEqual(iid, Linux::IRunLoop_iid))
        {
            *obj = static_cast<Linux::IRunLoop*>(this);
            return kResultOk;
        }
        return answer(static_cast<IPlugFrame*>(this), iid, IPlugFrame_iid, obj);
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* size) override
    {
        // A resize is granted by handing the asked rectangle straight back to the view's onSize; a
        // null view or size is refused.
        return view != nullptr && size != nullptr ? view->onSize(size) : kInvalidArgument;
    }

    tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        if (handler == nullptr)
            return kInvalidArgument;
        // The callback keeps the raw handler pointer, so it must be removed before the handler
        // dies; the pair is recorded so it can be found by handler later.
        juce::LinuxEventLoop::registerFdCallback(fd, [handler](int ready) { handler->onFDIsSet(ready); });
        handlers.push_back({ handler, fd });
        return kResultOk;
    }

    tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* handler) override
    {
        // Erases every entry of this handler, since one handler may register several descriptors;
        // an unknown handler leaves the list unchanged and still reports success.
        for (auto it = handlers.begin(); it != handlers.end();)
        {
            if (it->first != handler)
            {
                ++it;
                continue;
            }
            juce::LinuxEventLoop::unregisterFdCallback(it->second);
            it = handlers.erase(it);
        }
        return kResultOk;
    }

    // JUCE's plug-ins drive their timers from their own file descriptors.
    tresult PLUGIN_API registerTimer(Linux::ITimerHandler*, Linux::TimerInterval) override { return kNotImplemented; }
    tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler*) override { return kNotImplemented; }

    // Removes every callback still registered, including those the plug-in never unregistered
    // itself.
    void unregisterAll()
    {
        for (const auto& [handler, fd] : handlers)
            juce::LinuxEventLoop::unregisterFdCallback(fd);
        handlers.clear();
    }

    std::vector<std::pair<Linux::IEventHandler*, Linux::FileDescriptor>> handlers;
};

// Returns the interface, or null for a null object or a failed query; a returned pointer holds the
// reference the query added and must be released.
template <typename Interface>
Interface* queried(FUnknown* object, const TUID iid)
{
    void* result = nullptr;
    if (object == nullptr || object->queryInterface(iid, &result) != kResultOk)
        return nullptr;
    return static_cast<Interface*>(result);
}

// Drops one reference and nulls the pointer, so a second call does nothing; the destructor's
// closeView after an explicit closeEditor relies on this.
template <typename Interface>
void releaseAndClear(Interface*& object)
{
    if (object != nullptr)
        object->release();
    object = nullptr;
}
} // namespace

struct Vst3ModuleHost::Plugin
{
    HostApplication host;
    Frame frame;
    void* module = nullptr;
    IPluginFactory* factory = nullptr;
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
    IPlugView* view = nullptr;
    // Set only after view->attached succeeded, so removed() goes only to a view that was attached.
    bool attached = false;
    bool componentInitialised = false;
    bool controllerInitialised = false;

    explicit Plugin(const juce::File& binary)
    {
        // RTLD_NOW resolves every symbol at load, so a module missing one fails here; RTLD_LOCAL
        // keeps its symbols from other loaded modules.
        module = dlopen(binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr)
            return;
        using Entry = bool (*)(void*);
        using GetFactory = IPluginFactory* (*) ();
        auto* entry = reinterpret_cast<Entry>(dlsym(module, "ModuleEntry"));
        auto* getFactory = reinterpret_cast<GetFactory>(dlsym(module, "GetPluginFactory"));
        // ModuleEntry gets the library handle and must succeed before the factory is fetched;
        // otherwise factory stays null and isReady reports false.
        if (entry == nullptr || getFactory == nullptr || ! entry(module))
            return;
        factory = getFactory();
        if (factory == nullptr)
            return;

        // Takes the first class in the audio effect category; the loop ends once a component
        // exists, and a failed createInstance leaves it null so the search goes on.
        for (int32 i = 0; i < factory->countClasses() && component == nullptr; ++i)
        {
            PClassInfo info;
            if (factory->getClassInfo(i, &info) == kResultOk && std::strcmp(info.category, kVstAudioEffectClass) == 0)
                factory->createInstance(info.cid, Vst::IComponent_iid, reinterpret_cast<void**>(&component));
        }
        if (component == nullptr || component->initialize(&host) != kResultOk)
            return;
        componentInitialised = true;

        TUID controllerClass;
        // The controller is made from the class id the component names; if any step fails,
        // controllerInitialised stays false.
        if (component->getControllerClassId(controllerClass) != kResultOk
            || factory->createInstance(controllerClass, Vst::IEditController_iid, reinterpret_cast<void**>(&controller))
                   != kResultOk
            || controller == nullptr || controller->initialize(&host) != kResultOk)
            return;
        controllerInitialised = true;

        // The two points are connected in both directions so messages can pass either way; if
        // either object lacks the interface, nothing is connected.
        componentPoint = queried<Vst::IConnectionPoint>(component, Vst::IConnectionPoint_iid);
        controllerPoint = queried<Vst::IConnectionPoint>(controller, Vst::IConnectionPoint_iid);
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->connect(controllerPoint);
            controllerPoint->connect(componentPoint);
        }
    }

    ~Plugin()
    {
        // Teardown reverses construction: view, disconnection, each object terminated before its
        // last reference is released, then the factory, and only then ModuleExit and dlclose.
        closeView();
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->disconnect(controllerPoint);
            controllerPoint->disconnect(componentPoint);
        }
        releaseAndClear(componentPoint);
        releaseAndClear(controllerPoint);
        if (controllerInitialised)
            controller->terminate();
        releaseAndClear(controller);
        if (componentInitialised)
            component->terminate();
        releaseAndClear(component);
        releaseAndClear(factory);
        // No callback into the module may outlive it.
        frame.unregisterAll();
        if (module != nullptr)
        {
            using Exit = bool (*)();
            // ModuleExit is called only if the library exports it.
            if (auto* exit = reinterpret_cast<Exit>(dlsym(module, "ModuleExit")))
                exit();
            dlclose(module);
        }
    }

    // The controller is only created after the component was initialised, so this also implies a
    // ready component.
    bool isReady() const { return controllerInitialised && componentPoint != nullptr && controllerPoint != nullptr; }

    bool openView(void* parent)
    {
        if (! isReady() || view != nullptr)
            return false;
        view = controller->createView(Vst::ViewType::kEditor);
        if (view == nullptr)
            return false;
        // The frame is set before attaching, so the plug-in can register run-loop handlers and ask
        // for resizes during attached().
        view->setFrame(&frame);
        // Only X11 window embedding is offered; on refusal the view is released again and nothing
        // stays attached.
        if (view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue
            || view->attached(parent, kPlatformTypeX11EmbedWindowID) != kResultOk)
        {
            closeView();
            return false;
        }
        attached = true;
        return true;
    }

    void closeView()
    {
        if (view == nullptr)
            return;
        if (attached)
            view->removed();
        attached = false;
        view->setFrame(nullptr);
        releaseAndClear(view);
    }
};

// binaryOf runs before Plugin is built, so a wrong bundle path ends as a failed dlopen and an
// unready host.
Vst3ModuleHost::Vst3ModuleHost(const juce::File& bundle) : plugin(std::make_unique<Plugin>(binaryOf(bundle)))
{
}

Vst3ModuleHost::~Vst3ModuleHost() = default;

bool Vst3ModuleHost::isReady() const
{
    return plugin->isReady();
}

juce::File Vst3ModuleHost::binaryOf(const juce::File& bundle)
{
    // For a bundle Foo.vst3 this gives Foo.vst3/Contents/x86_64-linux/Foo.so.
    return bundle.getChildFile("Contents/x86_64-linux").getChildFile(bundle.getFileNameWithoutExtension() + ".so");
}

bool Vst3ModuleHost::openEditor(void* parent)
{
    return plugin->openView(parent);
}

juce::Rectangle<int> Vst3ModuleHost::editorSize() const
{
    ViewRect size;
    // The size is asked of the view on each call; without a view or on failure the rectangle is
    // empty.
    if (plugin->view == nullptr || plugin->view->getSize(&size) != kResultOk)
        return {};
    return { size.left, size.top, size.getWidth(), size.getHeight() };
}

void Vst3ModuleHost::closeEditor()
{
    plugin->closeView();
}
} // namespace zarqtest
