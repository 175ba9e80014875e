// The sound controller over the virtual audio backend and the stepped clock: play modes, delays,
// stop timers, blocking lists, clearing, music, muting, and the global controller's preload.
#include <set>
#include <utility>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Scheduler.h"
#include "services/Common.h"
#include "unit/services/AudioControllerFixture.h"

using engine::AudioEngine;

// Two runs of 0.5 s make ten ticks of 0.1 s. After the first five about 0.2 s of the 0.7 s timer
// is left and the key still refuses; during the second five the timer runs out and the key is free
// again.
TEST_F(AudioControllerTest, StopTimerBlocksTheKeyUntilTheTickStopsIt) {
    // "Tool:comb": 0.7 s stop timer, blocked by itself; its file lasts 1.8 s.
    const int id = ready(sound.play("Tool:comb"));
    ASSERT_GT(id, 0);
    // The test steps 1.0 s in all, so a file longer than that cannot have ended by itself: the
    // silence found at the end must come from the timer.
    ASSERT_GT(AudioEngine::getDuration(id), 1.0);
    EXPECT_TRUE(sound.isTickScheduled());
    EXPECT_TRUE(sound.isPlaying("Tool:comb"));
    EXPECT_EQ(sound.play("Tool:comb"), -1);

    run(0.5);
    EXPECT_TRUE(sound.isPlaying("Tool:comb"));
    EXPECT_TRUE(XFUtils::isEffectPlaying(id));
    EXPECT_EQ(sound.play("Tool:comb"), -1);

    run(0.5);  // the timer went below 0 at the eighth tick: the controller stopped the effect
    EXPECT_FALSE(sound.isPlaying("Tool:comb"));
    EXPECT_FALSE(XFUtils::isEffectPlayingOrPaused(id));
    const int again = sound.play("Tool:comb");
    // Ids grow, so a larger one proves that a new effect was started and not the old id answered.
    EXPECT_GT(again, id);
}

TEST_F(AudioControllerTest, KeyBlockedByItselfWaitsForItsLastEffect) {
    // "Tool:bubble": no timer, blocked while its effect plays or is paused.
    const int id = ready(sound.play("Tool:bubble"));
    ASSERT_GT(id, 0);
    // kDone means that no delay or stop timer is pending, not that the key is silent: the effect
    // is still sounding here.
    EXPECT_EQ(sound.findConParam("Tool:bubble")->state, Controller::kDone);
    EXPECT_TRUE(sound.isPlaying("Tool:bubble"));
    EXPECT_EQ(sound.play("Tool:bubble"), -1);
    XFUtils::pauseEffect(id);
    // A paused effect does not count as playing, yet it still blocks its key. A caller therefore
    // cannot take a false isPlaying() to mean that play() will be accepted.
    EXPECT_FALSE(sound.isPlaying("Tool:bubble"));
    EXPECT_EQ(sound.play("Tool:bubble"), -1);
    XFUtils::resumeEffect(id);

    run(2.0);  // the 1.75 s file ended by itself
    EXPECT_FALSE(XFUtils::isEffectPlayingOrPaused(id));
    EXPECT_GT(sound.play("Tool:bubble"), id);
}

// For each pair the first key sounds, the second is refused, and stopping the first lets the
// second through.
TEST_F(AudioControllerTest, ExclusionListsRefuseTheOtherKeysOfTheList) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"narrator:girl_scene01", "narrator:girl_scene02"},
        {"narrator:girl_gift01", "narrator:girl_scene05"},
        {"dog:dog_02", "cat:cat_02"},
        {"parrot:parrot_02", "rabbit:rabbit_02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const int first = ready(sound.play(c.first));
        ASSERT_GT(first, 0);
        EXPECT_EQ(sound.play(c.second), -1);
        // The refusal must come before a record is made; otherwise the refused key would look as
        // if it had been played.
        EXPECT_EQ(sound.findConParam(c.second), nullptr) << "a refused play changes nothing";
        sound.stop(c.first);
        EXPECT_GT(ready(sound.play(c.second)), 0);
        // Silences the pair, so that the next one does not start against an effect left over from
        // this one.
        sound.stop(c.second);
    }
    // Keys outside a list are never refused by it.
    ASSERT_GT(sound.play("narrator:girl_scene01"), 0);
    // The narrator effect started just above has not been stopped, so these two plays succeed
    // beside an active exclusion list.
    EXPECT_GT(sound.play("dog:dog_02"), 0);
    EXPECT_GT(sound.play("Common:button"), 0);
}

// The checks leave one tick of slack, because steps of 0.1 s do not add up exactly in floating
// point. The 0.4 s key must be silent at 0.3 s and started at 0.5 s; the 0.5 s key must be silent
// at 0.4 s and started at 0.6 s. Neither is checked at the very moment its delay is used up.
TEST_F(AudioControllerTest, DelayedKeyStartsAtTheTickThatUsesUpItsDelay) {
    // "Common:000": 0.5 s delay; "Tool:pepper01": 0.4 s.
    EXPECT_EQ(sound.play("Common:000"), -1) << "never sounded: no previous id";
    EXPECT_EQ(sound.play("Tool:pepper01"), -1);
    EXPECT_FALSE(sound.isPlaying("Common:000"));
    // A waiting key has no voice in the backend at all, not a silent or paused one.
    EXPECT_EQ(m_backend->voiceCount(), 0u);

    run(0.3);
    EXPECT_EQ(sound.findConParam("Common:000")->effectId, -1);
    EXPECT_EQ(sound.findConParam("Tool:pepper01")->effectId, -1);
    run(0.1);
    EXPECT_EQ(sound.findConParam("Common:000")->effectId, -1);
    run(0.1);
    EXPECT_GT(sound.findConParam("Tool:pepper01")->effectId, 0);
    run(0.1);
    const int first = sound.findConParam("Common:000")->effectId;
    ASSERT_GT(first, 0);
    EXPECT_EQ(sound.findConParam("Common:000")->state, Controller::kDone);
    EXPECT_TRUE(sound.isPlaying("Common:000"));

    // A new play while delayed answers the previous effect's id.
    EXPECT_EQ(sound.play("Common:000"), first);
    // The record waits again while its effectId is still that of the earlier effect, so an id
    // above 0 does not show that the latest play has started.
    EXPECT_EQ(sound.findConParam("Common:000")->state, Controller::kWaitingDelay);
}

// The times passed in replace those of the row. By the last check 0.8 s have gone by, enough for
// 0.3 s and 0.2 s together, whereas the row's 0.7 s timer, started after either delay, would still
// be running.
TEST_F(AudioControllerTest, DelayThenStopTimerRunsBoth) {
    const int id = sound.play("Tool:comb", 0.3f, 0.2f, false, nullptr, 1.0f);
    EXPECT_EQ(id, -1);
    run(0.3);
    // This pointer is read again after five more ticks, so the ticks have to update the record in
    // place.
    const ConParam* record = sound.findConParam("Tool:comb");
    ASSERT_GT(record->effectId, 0);
    EXPECT_EQ(record->state, Controller::kTimed);
    EXPECT_TRUE(sound.isPlaying("Tool:comb"));
    run(0.5);
    EXPECT_EQ(record->state, Controller::kDone);
    EXPECT_FALSE(XFUtils::isEffectPlayingOrPaused(record->effectId));
}

TEST_F(AudioControllerTest, PlayModesChooseFiles) {
    // "Tool:razor_action" (three files, no repetition): no two plays in a row choose one file.
    std::set<std::string> seen;
    // Starts empty, so the first play has no earlier file to collide with.
    std::string last;
    for (int i = 0; i < 60; ++i) {
        ASSERT_GT(sound.play("Tool:razor_action"), 0);
        const std::string file = chosen("Tool:razor_action");
        EXPECT_NE(file, last) << "play " << i;
        seen.insert(file);
        last = file;
        sound.stop("Tool:razor_action");
    }
    // Needs all three files to have turned up, which is why the loop makes as many as 60 plays.
    EXPECT_EQ(seen, (std::set<std::string>{"razor_action_1", "razor_action_2", "razor_action_3"}));

    // "Order" walks the files from the first and wraps; any other mode keeps no order.
    SoundTemplate* row = ConfigDataTemplate<SoundTemplate>::Tem("narrator:girl");
    ASSERT_NE(row, nullptr);
    // This writes into the loaded table itself, not a copy; the fixture resets the table around
    // each test, so the changed mode does not leak.
    row->playMode = "Order";
    std::vector<std::string> walk;
    // Six calls over four files give 1, 2, 3, 4 and then 1, 2, which shows the wrap.
    for (int i = 0; i < 6; ++i) walk.push_back(sound.getSoundFilePath("narrator:girl", row));
    EXPECT_EQ(walk, (std::vector<std::string>{"sound/narrator_girl_01.mp3", "sound/narrator_girl_02.mp3",
                                              "sound/narrator_girl_03.mp3", "sound/narrator_girl_04.mp3",
                                              "sound/narrator_girl_01.mp3", "sound/narrator_girl_02.mp3"}));
    row->playMode = "Random";
    std::set<std::string> any;
    for (int i = 0; i < 200; ++i) any.insert(sound.getSoundFilePath("Common:button", nullptr) + "|" +
                                             sound.getSoundFilePath("narrator:girl", row));
    // Each entry joins a button file and a narrator file. With one button file and four narrator
    // files there are only four combinations, so more than 3 means that every narrator file was
    // chosen.
    EXPECT_GT(any.size(), 3u);
    EXPECT_EQ(sound.getSoundFilePath("Common:uiIn", nullptr), "");
}

// A key without a row is refused and leaves no record or registered file, but the attempt still
// schedules the tick. Stopping or querying a key that was never played must not create a record
// either.
TEST_F(AudioControllerTest, KeysWithoutARowAndKeysNeverPlayed) {
    EXPECT_EQ(sound.play("Common:uiIn"), -1);
    EXPECT_EQ(sound.play("P001:002", 0, 0, false, nullptr, 1), -1);
    EXPECT_EQ(sound.findConParam("Common:uiIn"), nullptr);
    EXPECT_TRUE(sound.registeredFiles().empty());
    EXPECT_TRUE(sound.isTickScheduled()) << "the first play schedules the tick";
    sound.stop("Tool:comb");
    EXPECT_FALSE(sound.isPlaying("Tool:comb"));
    EXPECT_EQ(sound.findConParam("Tool:comb"), nullptr);
    sound.playBackgroundMusic("BGM:999");
    EXPECT_EQ(XFUtils::getBackgroundMusicId(), AudioEngine::kInvalidId);
}

// The parts are appended to what the vector already holds, hence the "kept" element. A text with n
// separators gives n + 1 parts: ":a:" gives three, two of them empty, and the empty text gives one
// empty part.
TEST_F(AudioControllerTest, SplitKeepsEmptyParts) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"a:b", {"a", "b"}}, {"a::b", {"a", "", "b"}}, {":a:", {"", "a", ""}}, {"abc", {"abc"}}, {"", {""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> parts{"kept"};
        Controller::split(c.first, ":", parts);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.second.begin(), c.second.end());
        EXPECT_EQ(parts, expected) << c.first;
    }
}

// Five keys share two files, so the counts are 3 and 2. Preloading the first key once more must
// leave its file at 3, because a key is counted only when its record is made.
TEST_F(AudioControllerTest, SharedFilesRegisterOnceAndCountTheirKeys) {
    for (const char* key : {"Common:itemGrab", "p024:001", "p022:002", "Common:move", "Common:loading2"}) {
        sound.preloadOne(key);
    }
    sound.preloadOne("Common:itemGrab");  // a key with a record registers nothing again
    EXPECT_EQ(sound.registeredFiles().at("sound/001.mp3"), 3);
    EXPECT_EQ(sound.registeredFiles().at("sound/movein.mp3"), 2);
    EXPECT_EQ(XFUtils::getEffectFileNameByKey("001"), "sound/001.mp3");
    // One registry entry per file: dropping it leaves no second one behind.
    XFUtils::clearAllEffectExcept("sound/movein.mp3");
    EXPECT_EQ(XFUtils::getEffectIndexByKey("001"), -1);
    // The remaining file sits at index 0 once the other is gone, so an index is not a lasting name
    // for an effect.
    EXPECT_EQ(XFUtils::getEffectIndexByKey("movein"), 0);
}

TEST_F(AudioControllerTest, ClearAllExceptDropsRecordsAndEffects) {
    ASSERT_GT(sound.play("Common:button"), 0);
    ASSERT_GT(sound.play("Tool:comb"), 0);
    ASSERT_GT(sound.play("Tool:razor_action"), 0);

    // Keys are read up to the first null. "Common:button" is kept, the unknown key is passed over
    // without ending the list, and "Tool:comb" stands behind the null and is dropped.
    sound.clearAllExcept("Common:button", "Common:nosuchkey", nullptr, "Tool:comb");
    EXPECT_NE(sound.findConParam("Common:button"), nullptr);
    EXPECT_EQ(sound.findConParam("Tool:comb"), nullptr) << "the list ends at the first null";
    EXPECT_EQ(sound.findConParam("Tool:razor_action"), nullptr);
    EXPECT_EQ(XFUtils::getEffectFileNameByKey("button"), "sound/button.mp3");
    EXPECT_EQ(XFUtils::getEffectIndexByKey("comb"), -1);
    // The per-file counts are emptied even though "Common:button" keeps its record and its
    // registered effect, so the counts do not tell which effects are still loaded.
    EXPECT_TRUE(sound.registeredFiles().empty());

    // A null first key: everything goes; the next play registers its files again.
    sound.clearAllExcept(nullptr);
    EXPECT_EQ(sound.findConParam("Common:button"), nullptr);
    EXPECT_EQ(XFUtils::getEffectIndexByKey("button"), -1);
    EXPECT_GT(sound.play("Tool:comb"), 0);
    // The count starts again from 1, with nothing carried over from the play before the clearing.
    EXPECT_EQ(sound.registeredFiles().at("sound/comb.mp3"), 1);
    EXPECT_EQ(XFUtils::getEffectFileNameByKey("comb"), "sound/comb.mp3");
}

TEST_F(AudioControllerTest, StopAllSoundsStopsMusicAndEffectsAndKeepsRecords) {
    sound.playBackgroundMusic("BGM:002", 0.4f);
    const int music = ready(XFUtils::getBackgroundMusicId());
    ASSERT_GT(music, 0);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 0.4f);
    EXPECT_EQ(sound.findConParam("BGM:002"), nullptr) << "music makes no record";
    sound.playBackgroundMusic("BGM:002");  // the same file again keeps the track
    EXPECT_EQ(XFUtils::getBackgroundMusicId(), music);

    const int comb = ready(sound.play("Tool:comb"));
    const int loop = ready(sound.play("Tool:water01"));
    ASSERT_GT(loop, 0);
    sound.stopAllSounds();
    EXPECT_EQ(XFUtils::getBackgroundMusicId(), AudioEngine::kInvalidId);
    EXPECT_FALSE(XFUtils::isEffectPlayingOrPaused(music));
    EXPECT_FALSE(XFUtils::isEffectPlayingOrPaused(comb));
    EXPECT_FALSE(XFUtils::isEffectPlayingOrPaused(loop));
    // Only the sound ends: the record stays, with its timer state finished and its last id intact.
    EXPECT_EQ(sound.findConParam("Tool:comb")->state, Controller::kDone);
    EXPECT_EQ(sound.findConParam("Tool:comb")->effectId, comb);
    EXPECT_FALSE(sound.isPlaying("Tool:comb"));
    // No time has been stepped since the first play, so the 0.7 s timer would still block the key
    // if stopAllSounds() had not ended it.
    EXPECT_GT(sound.play("Tool:comb"), comb);
}

TEST_F(AudioControllerTest, MutedEffectsAndMusicPlaySilently) {
    XFUtils::setIsEffectMute(true);
    XFUtils::setIsBGMusicMute(true);
    const int effect = ready(sound.play("Common:button"));
    ASSERT_GT(effect, 0);
    // Muting works through the gain: the play still gets an id and counts as playing. The helper
    // answers NaN for a missing voice, which equals nothing, so a lost voice cannot pass as a
    // muted one.
    EXPECT_FLOAT_EQ(gain(effect), 0.0f);
    EXPECT_TRUE(sound.isPlaying("Common:button"));
    sound.playBackgroundMusic("BGM:001");
    const int music = ready(XFUtils::getBackgroundMusicId());
    ASSERT_GT(music, 0);
    EXPECT_FLOAT_EQ(gain(music), 0.0f);
    // A delayed key started by the tick is silent too.
    sound.play("Common:000");
    // The key's delay is 0.5 s; 0.6 s gives it one tick to spare.
    run(0.6);
    const int delayed = ready(sound.findConParam("Common:000")->effectId);
    ASSERT_GT(delayed, 0);
    EXPECT_FLOAT_EQ(gain(delayed), 0.0f);

    XFUtils::setIsEffectMute(false);
    XFUtils::setIsBGMusicMute(false);
    // Unmuting reaches voices that are already sounding, including the one the tick started while
    // muted.
    EXPECT_FLOAT_EQ(gain(delayed), 1.0f);
    EXPECT_FLOAT_EQ(gain(music), 1.0f);
    EXPECT_FLOAT_EQ(gain(ready(sound.play("Common:close"))), 1.0f);
}

TEST_F(AudioControllerTest, TheControllerRemovesItsTickWhenDestroyed) {
    auto* other = new Controller();
    // The play comes first because it is what schedules the tick; without it there would be
    // nothing to remove.
    ASSERT_GT(other->play("Common:button"), 0);
    engine::Scheduler* scheduler = app.director()->getScheduler();
    EXPECT_TRUE(scheduler->isScheduled(Controller::kTickKey, other));
    other->release();
    // The controller is gone by now, and its pointer serves only as an address to look up in the
    // scheduler.
    EXPECT_FALSE(scheduler->isScheduled(Controller::kTickKey, other));
    app.step(3, 0.1);  // no tick runs on the freed controller (ASan)
}

TEST_F(AudioControllerTest, GlobalControllerPreloadsTheCommonGroup) {
    Common::loadCommonEffect();
    int keys = 0;
    for (const SoundTemplate* row : ConfigDataTemplate<SoundTemplate>::Lis("Common")) {
        ++keys;
        EXPECT_NE(Common::sound.findConParam(row->key), nullptr) << row->key;
        // The whole files field is used as one file name, so this check expects each row of the
        // group to name a single file.
        EXPECT_EQ(Common::sound.registeredFiles().count(row->files), 1u) << row->key;
        EXPECT_NE(XFUtils::getEffectIndexByKey(XFUtils::getEffectKeyByFileName(row->files)), -1) << row->key;
    }
    // The exact number also keeps the loop from passing on an empty group; it has to follow the
    // table when "Common" rows are added or removed.
    EXPECT_EQ(keys, 24);
    EXPECT_EQ(&Common::sound, &Common::soundController());
    // This controller is shared beyond the test, so its records and registered effects are dropped
    // here.
    Common::sound.clearAllExcept(nullptr);
}
