// PLoader: the scene registry. Every scene's source file defines one static PLoader, built when the
// library loads, that records the scene's game number, its factory and an optional preload
// function; the scene switcher (Loading) creates scenes by number through it.
// Relies on nothing but the engine's node type. Threads: records register from static
// initialisers (before main, one thread); look-ups run on the GL thread.
#pragma once

#include <map>

#include "services/GameNumbers.h"

namespace engine {
class Node;
}

// Builds the scene's root node with the caller's user data: allocated, handed to the autorelease
// pool and initialised; null when it cannot be made.
using PLoaderCreateSceneFunc = engine::Node* (*)(void* data);
// Starts the asynchronous loading of the scene's resources.
using PLoaderAsyncLoadFunc = void (*)();

class PLoader {
public:
    // Fills the record and registers it; when the number already has a record, the first one
    // stays and this one is not registered. The record must outlive the registry (a static object).
    PLoader(GameNumber number, PLoaderCreateSceneFunc createScene, PLoaderAsyncLoadFunc asyncLoad);
    PLoader(const PLoader&) = delete;
    PLoader& operator=(const PLoader&) = delete;

    GameNumber getGameNumber() const { return m_gameNumber; }
    PLoaderCreateSceneFunc getCreateSceneSelector() const { return m_createScene; }
    // Null when the scene preloads nothing.
    PLoaderAsyncLoadFunc getAsyncLoadSceneSelector() const { return m_asyncLoad; }

    // The record of the number, or null when none is registered.
    static PLoader* getLoader(GameNumber number);

    // Game number -> record (not owned). Made on the first registration, never freed; a plain
    // pointer so that it is usable from any static initialiser, whatever the order.
    static std::map<GameNumber, PLoader*>* s_loaderMap;

private:
    GameNumber m_gameNumber;
    PLoaderCreateSceneFunc m_createScene;
    PLoaderAsyncLoadFunc m_asyncLoad;
};
