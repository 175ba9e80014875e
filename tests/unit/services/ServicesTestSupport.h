// A fresh saved-settings store in a temporary folder for each test, a captured log, a manual
// clock, and the game-data singletons made afresh on top of them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameFixture.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/SavedSettings.h"
#include "services/ConfigLanguageSetting.h"
#include "services/GameSaveData.h"

namespace servicestest {

class StoreFolder {
public:
    StoreFolder() {
        std::filesystem::create_directories(PETSALON_BINARY_DIR "/test-tmp");
        std::string pattern = PETSALON_BINARY_DIR "/test-tmp/services-XXXXXX";
        if (::mkdtemp(&pattern[0])) m_path = pattern + "/";
    }
    ~StoreFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

class ServicesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_FALSE(m_folder.path().empty());
        m_previousSink = engine::setLogSink(&m_log);
        engine::setClock(&m_clock);
        engine::srand48(20240601);
        ASSERT_TRUE(settings().open(storePath()));
    }
    void TearDown() override {
        settings().close();
        engine::setClock(nullptr);
        engine::setLogSink(m_previousSink);
        GameFixture::TearDown();
    }

    static engine::SavedSettings& settings() { return engine::SavedSettings::getInstance(); }
    std::string storePath() const { return m_folder.path() + "UserDefault.sqlite"; }
    // Closes and opens the store file again, so reads come from the file.
    void reopenStore() {
        settings().close();
        ASSERT_TRUE(settings().open(storePath()));
    }

    StoreFolder m_folder;
    engine::CapturingLogSink m_log;
    engine::LogSink* m_previousSink = nullptr;
    engine::ManualClock m_clock;
};

}  // namespace servicestest
