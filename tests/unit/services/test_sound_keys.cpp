// Every sound key the game plays has a row in the sound table, except the keys that are known to
// be silent; the voices of the animals play and register their files.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "unit/services/AudioControllerFixture.h"

namespace {

// Keys the game plays that have no row on purpose: they stay silent.
const std::set<std::string> kSilentKeys = {
    "Common:uiIn",     "Common:uiOut",  "Common:toolIn",       "Common:018",         "Common:019",
    "Common:020",      "Common:021",    "Common:countdown_3",  "Common:countdown_go", "Common:sfx_02",
    "Effect:flashing", "P001:002",      "P007:001",            "P000:014",           "P008:015",
    "P031:014",        "P031:017",      "P031:022",            "P031:024",           "P103:010",
    "Wispel:tone",
};

// The voice lines and scene sounds the grooming scenes, the pet house and the loading screen play.
const char* const kPlayedKeys[] = {
    "rabbit:rabbit_01", "rabbit:rabbit_02", "rabbit:rabbit_03", "rabbit:rabbit_04", "rabbit:rabbit_05",
    "rabbit:rabbit_06", "poddle:poddle_01", "poddle:poddle_02", "poddle:poddle_03", "poddle:poddle_04",
    "poddle:poddle_05", "poddle:poddle_06", "parrot:parrot_01", "parrot:parrot_02", "parrot:parrot_03",
    "parrot:parrot_04", "dog:dog_01",       "dog:dog_02",       "dog:dog_03",       "dog:dog_04",
    "dog:dog_05",       "cat:cat_01",       "cat:cat_02",       "cat:cat_03",       "cat:cat_04",
    "cat:cat_05",       "panda:panda_01",   "panda:panda_02",   "panda:panda_03",   "panda:panda_04",
    "panda:panda_05",   "Effect:flashing01", "Effect:step04",   "Common:itemGrab",  "show:001",
};

// String literals handed to a sound controller's play, stop, test or preload call in the game's
// sources.
std::set<std::pair<std::string, std::string>> keysInSources() {
    const std::regex call(R"((?:sound|Sound)\s*(?:\.|->)\s*(?:play|stop|isPlaying|preloadOne|playBackgroundMusic)\s*\(\s*"([^"]+)\")");
    std::set<std::pair<std::string, std::string>> found;
    for (const char* dir : {"framework", "services", "scene", "app", "grooming", "spare"}) {
        const std::filesystem::path root = std::filesystem::path(PETSALON_SOURCE_DIR) / dir;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator(); ++it) {
                found.emplace((*it)[1].str(), entry.path().lexically_relative(PETSALON_SOURCE_DIR).string());
            }
        }
    }
    return found;
}

}  // namespace

TEST_F(AudioControllerTest, EveryKeyInTheSourcesHasARowOrIsKnownSilent) {
    for (const auto& use : keysInSources()) {
        const bool hasRow = ConfigDataTemplate<SoundTemplate>::Tem(use.first) != nullptr;
        EXPECT_TRUE(hasRow || kSilentKeys.count(use.first)) << use.first << " in " << use.second;
    }
    for (const std::string& key : kSilentKeys) {
        EXPECT_EQ(ConfigDataTemplate<SoundTemplate>::Tem(key), nullptr) << key << " was meant to stay silent";
        EXPECT_EQ(sound.play(key), -1) << key;
    }
}

TEST_F(AudioControllerTest, PlayedVoicesAndSceneSoundsSoundAndRegisterTheirFiles) {
    for (const char* key : kPlayedKeys) {
        const SoundTemplate* row = ConfigDataTemplate<SoundTemplate>::Tem(key);
        ASSERT_NE(row, nullptr) << key;
        const std::string file = row->files;
        EXPECT_GE(sound.play(key), 0) << key;
        EXPECT_EQ(sound.registeredFiles().count(file), 1u) << key;
        EXPECT_EQ(XFUtils::getEffectFileNameByKey(XFUtils::getEffectKeyByFileName(file)), file) << key;
        sound.stopAllSounds();
    }
}
