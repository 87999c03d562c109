/*
 * Gives a native window the icon when a component in it takes the focus, or when giveTo is called
 * directly. Temporary windows are skipped. Served peers are remembered by unique ID so each gets
 * the icon once. Before a new one is added, IDs of peers that no longer exist are dropped.
 */
#include "WindowIconKeeper.h"

#include <algorithm>

WindowIconKeeper::WindowIconKeeper(juce::Image i) : icon(std::move(i))
{
    juce::Desktop::getInstance().addFocusChangeListener(this);
}

WindowIconKeeper::~WindowIconKeeper()
{
    juce::Desktop::getInstance().removeFocusChangeListener(this);
}

void WindowIconKeeper::globalFocusChanged(juce::Component* focused)
{
    if (focused != nullptr)
        giveTo(*focused->getTopLevelComponent());
}

void WindowIconKeeper::giveTo(juce::Component& window)
{
    auto* peer = window.getPeer();
    if (peer == nullptr || (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) != 0)
        return;
    const auto id = peer->getUniqueID();
    if (std::find(givenPeers.begin(), givenPeers.end(), id) != givenPeers.end())
        return;

    // Forget the windows that are gone.
    std::vector<juce::uint32> live;
    // Pruning runs only when a new window is served, and it happens before that window's ID is
    // added. After each give, the list therefore holds only IDs of live peers.
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        live.push_back(juce::ComponentPeer::getPeer(i)->getUniqueID());
    givenPeers.erase(std::remove_if(givenPeers.begin(), givenPeers.end(),
                                    [&](juce::uint32 given) { return std::find(live.begin(), live.end(), given) == live.end(); }),
                     givenPeers.end());

    peer->setIcon(icon);
    givenPeers.push_back(id);
}
