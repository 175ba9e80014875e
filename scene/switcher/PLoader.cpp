/*
 * Scene records add themselves to a shared map from their own constructors, and getLoader finds
 * them there by number.
 */
#include "scene/switcher/PLoader.h"

// Constant-initialised (null) before any dynamic initialiser runs.
std::map<GameNumber, PLoader*>* PLoader::s_loaderMap = nullptr;

PLoader::PLoader(GameNumber number, PLoaderCreateSceneFunc createScene, PLoaderAsyncLoadFunc asyncLoad)
    : m_gameNumber(number), m_createScene(createScene), m_asyncLoad(asyncLoad) {
    // Static initialisers in different source files run in no fixed order, so whichever record
    // comes first makes the map.
    if (!s_loaderMap) s_loaderMap = new std::map<GameNumber, PLoader*>();
    s_loaderMap->emplace(number, this);
}

PLoader* PLoader::getLoader(GameNumber number) {
    if (!s_loaderMap) return nullptr;
    auto it = s_loaderMap->find(number);
    return it == s_loaderMap->end() ? nullptr : it->second;
}
