#pragma once

#include <cstddef>

class MyWidgetTable;

/**
    A panel's name for one of its own widgets. The panel's widget table creates the widget and fills
    the name; the shared panel (MyEffectPanel) owns the widget and deletes it after the widget's
    binding, so a panel needs no destructor of its own. Null until the table ran.
*/
template <typename Widget>
class MyWidget
{
public:
    Widget* get() const noexcept { return widget; }
    Widget* operator->() const noexcept { return widget; }
    Widget& operator*() const noexcept { return *widget; }
    explicit operator bool() const noexcept { return widget != nullptr; }

    friend bool operator==(const MyWidget& w, std::nullptr_t) noexcept { return w.widget == nullptr; }
    friend bool operator!=(const MyWidget& w, std::nullptr_t) noexcept { return w.widget != nullptr; }

private:
    friend class MyWidgetTable;
    Widget* widget = nullptr;
};
