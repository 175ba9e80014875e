// ScopedRecord: puts a scene registry record (factory and preload) under a game number for the
// length of a test, or removes the number's record when the factory is null, and restores what
// the registry held before. The record is the test's own: a test can make scenes of its own
// kind, or wrap a real scene's factory to see when the switcher calls it. Header-only.
#pragma once

#include "scene/switcher/PLoader.h"

class ScopedRecord {
public:
    ScopedRecord(GameNumber number, PLoaderCreateSceneFunc create, PLoaderAsyncLoadFunc preload = nullptr)
        : m_number(number), m_previous(PLoader::getLoader(number)), m_record(number, create, preload) {
        // The registry exists from m_record's registration on at the latest (that registration
        // lands only where the number had no record; the map entry is set here either way).
        if (create) {
            (*PLoader::s_loaderMap)[number] = &m_record;
        } else {
            PLoader::s_loaderMap->erase(number);
        }
    }
    ~ScopedRecord() {
        if (m_previous) {
            (*PLoader::s_loaderMap)[m_number] = m_previous;
        } else {
            PLoader::s_loaderMap->erase(m_number);
        }
    }
    ScopedRecord(const ScopedRecord&) = delete;
    ScopedRecord& operator=(const ScopedRecord&) = delete;

private:
    GameNumber m_number;
    PLoader* m_previous;  // looked up before m_record registers itself
    PLoader m_record;
};
