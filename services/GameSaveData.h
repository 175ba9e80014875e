// The game state: a few in-memory values that carry information from one scene to the next
// while the game runs, and named access to everything saved about the player's progress: each
// animal's groomed look and clothes, gift-box prices and skins, the album's slot lists, the
// places of the pets shown in the pet house, and the day of the first play.
// Relies on engine::SavedSettings (every set is durable when it returns; writes that belong
// together go through one transaction), engine::clock() (local date), engine::lrand48.
// Threads: GL thread only.
//
// Saved lists are texts joined by ':'. Reading them never throws: an entry that is not a number
// (or not finite) reads as the list's default entry (one log line), a slot outside a list reads
// as 0, and a list shorter than its slot count is padded with default entries before a write so
// the write lands. Longer lists keep their extra entries.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "services/GameNumbers.h"

class GameSaveData final {
public:
    // Made on first use (which records the first play day); lives until destroy().
    static GameSaveData* getInstance();
    static void destroy();

    // ---- in-memory values (start as below at every launch) ----
    virtual engine::Vec2 getIntoPos() { return m_intoPos; }  // (0, 0)
    virtual void setIntoPos(engine::Vec2 value) { m_intoPos = value; }
    virtual bool getisFinishGame() { return m_isFinishGame; }  // false
    virtual void setisFinishGame(bool value) { m_isFinishGame = value; }
    virtual bool getCanResetShowPetsState() { return m_canResetShowPetsState; }  // true
    virtual void setCanResetShowPetsState(bool value) { m_canResetShowPetsState = value; }
    virtual bool getCanCharboost() { return m_canCharboost; }  // true
    virtual void setCanCharboost(bool value) { m_canCharboost = value; }
    virtual int getFinishGameIdx() { return m_finishGameIdx; }  // 0
    virtual void setFinishGameIdx(int value) { m_finishGameIdx = value; }
    virtual int getScore() { return m_score; }  // 0
    virtual void setScore(int value) { m_score = value; }
    virtual int getGotExp() { return m_gotExp; }  // 0
    virtual void setGotExp(int value) { m_gotExp = value; }
    virtual bool getIsLaunchGame() { return m_isLaunchGame; }  // true
    virtual void setIsLaunchGame(bool value) { m_isLaunchGame = value; }
    virtual bool getHaveNewMission() { return m_haveNewMission; }  // false
    virtual void setHaveNewMission(bool value) { m_haveNewMission = value; }
    virtual int getPlayGameCount() { return m_playGameCount; }  // 0
    virtual void setPlayGameCount(int value) { m_playGameCount = value; }
    virtual std::vector<int> getNpcMissionState() { return m_npcMissionState; }  // ten zeros
    virtual void setNpcMissionState(std::vector<int> value) { m_npcMissionState = value; }
    virtual int getMissionGameIndex() { return m_missionGameIndex; }  // 0
    virtual void setMissionGameIndex(int value) { m_missionGameIndex = value; }
    virtual bool getIsMissionComplete() { return m_isMissionComplete; }  // false
    virtual void setIsMissionComplete(bool value) { m_isMissionComplete = value; }
    virtual int getGameLoading() { return m_gameLoading; }  // -1
    virtual void setGameLoading(int value) { m_gameLoading = value; }
    virtual std::vector<std::string> getGirlNewCloths() { return m_girlNewCloths; }  // empty
    virtual void setGirlNewCloths(std::vector<std::string> value) { m_girlNewCloths = value; }
    virtual std::vector<std::string> getBoyNewCloths() { return m_boyNewCloths; }  // empty
    virtual void setBoyNewCloths(std::vector<std::string> value) { m_boyNewCloths = value; }
    virtual int getCharBoostGameCount() { return m_charBoostGameCount; }  // 0
    virtual void setCharBoostGameCount(int value) { m_charBoostGameCount = value; }
    virtual bool getShowChartBoost() { return m_showChartBoost; }  // false
    virtual void setShowChartBoost(bool value) { m_showChartBoost = value; }
    virtual int getLastGameNumber() { return m_lastGameNumber; }  // the developer test scene
    virtual void setLastGameNumber(int value) { m_lastGameNumber = value; }

    // ---- saved choices of the grooming steps (integers, 0 when unset) ----
    void setRabbitTaiji(int n);
    int getRabbitTaiji();
    // left: "rabbitMeitongL", else "rabbitMeitongR" (the same for the cat).
    void setRabbitMeitong(int n, bool left);
    int getRabbitMeitong(bool left);
    void setCatZhijia(int n);
    int getCatZhijia();
    void setCatYanying(int n);
    int getCatYanying();
    void setCatMeitong(int n, bool left);
    int getCatMeitong(bool left);
    void setCatTaiji(int n);
    int getCatTaiji();
    void setPoodleYanying(int n);
    int getPoodleYanying();
    void setPoodleYanjiemao(int n);
    int getPoodleYanjiemao();
    void setPoodleHairSkin(int n);
    int getPoodleHairSkin();
    void setPoodleHairIndex(int n);
    int getPoodleHairIndex();
    void setParrotHairIndex(int n);
    int getParrotHairIndex();
    void setParrotYanying(int n);
    int getParrotYanying();
    void setParrotYanjiemao(int n);
    int getParrotYanjiemao();
    void setParrotZhijia(int n);
    int getParrotZhijia();
    void setParrotTail(int n);
    int getParrotTail();
    void setDogHuzhi(int n);
    int getDogHuzhi();
    void setDogHairIndex(int n);  // "dogHair"
    int getDogHairIndex();
    void setPandaHairIndex(int n);  // "pandaHair"
    int getPandaHairIndex();
    void setPandaBihuanIndex(int n);  // "pandaBihuan"
    int getPandaBihuanIndex();
    void setPandaWenshenIndex(int n);  // "pandaWenshen"
    int getPandaWenshenIndex();

    // ---- saved clothes lists (four "0" entries until written) ----
    // The clothes of the pet groomed in scene `pet` (its row's key in the pet table). Writing
    // answers false (nothing written) and reading an empty list for a number that is no pet.
    bool setPetClothes(GameNumber pet, const std::vector<std::string>& list);
    std::vector<std::string> getPetClothes(GameNumber pet);
    // The same for one pet each.
    void setRabbitClothes(const std::vector<std::string>& list);
    std::vector<std::string> getRabbitClothes();
    void setCatClothes(const std::vector<std::string>& list);
    std::vector<std::string> getCatClothes();
    void setPoodleClothes(const std::vector<std::string>& list);
    std::vector<std::string> getPoodleClothes();
    void setParrotClothes(const std::vector<std::string>& list);
    std::vector<std::string> getParrotClothes();
    void setDogClothes(const std::vector<std::string>& list);
    std::vector<std::string> getDogClothes();
    void setPandaClothes(const std::vector<std::string>& list);
    std::vector<std::string> getPandaClothes();
    void setParrotYumao(const std::vector<std::string>& list);
    std::vector<std::string> getParrotYumao();

    // ---- pets groomed ----
    // Whether the pet's grooming was finished once (its row's "p%03dPlayed"); false, and nothing
    // written, for a number that is no pet.
    bool isPetPlayed(GameNumber pet);
    void setPetPlayed(GameNumber pet);

    // ---- games finished ----
    struct FinishedGame {
        bool saved = false;    // false: the store refused; nothing changed
        int count = 0;         // the new "playGameCount"
        int day = 0;           // the days since the first play (getTimeGap())
        bool newDay = false;   // "playGameDay" was another day and is now `day`
    };
    // Counts one more finished game and marks today's play day, in one store transaction.
    FinishedGame countFinishedGame();
    // Counts one more wardrobe item bought with hearts ("getClothByHeart") and answers the new
    // count, or 0 when the store refused; inside a purchase's transaction it joins it.
    int countClothBoughtByHeart();

    // ---- gift boxes ----
    // The three boxes' prices: three of 200, 225, 250, 275, 300 drawn once and saved as
    // "giftsPrice" until reset. A saved value that is not three prices from 200 to 300 is drawn
    // again.
    std::vector<std::string> getGiftsPrice();
    // The three boxes' skins: "0", "1", "2" shuffled once and saved as "giftsSkin" until reset.
    // A saved value that is not three of 0, 1, 2 is drawn again.
    std::vector<std::string> getGiftsSkin();
    // "giftsPrice" = "0" and "showHearts" = -1, together.
    void resetGiftsPrice();
    void resetGiftsSkin();
    // "gotGifts" split at ':' (["0"] until a gift is got).
    std::vector<std::string> getGotedGift();
    // "showHearts": which price total the heart board's hint waits for (0 until saved, -1
    // after the prices were drawn again).
    int getShowHearts();

    // ---- the pets' room ----
    // "boardIndex": the backdrop shown (0 until saved; the reader checks the range).
    int getBoardIndex();
    void setBoardIndex(int index);

    // ---- photo album ----
    // Allots the number of a scene's next cached photo in the ring name + "ImageCaches" (4 slots,
    // newest first; the oldest number is reused when all are taken) and answers the new ring.
    std::vector<std::string> getLastImageCacheIndex(const std::string& name);
    // Takes the number out of the ring (the entries behind it move up, the last slot becomes
    // "0"). A number not in the ring changes nothing.
    void removeImageCacheByIndex(const std::string& number, const std::string& name);
    // The list name + "Images" (8 slots, newest first). With allot, a new number is put in front
    // and the list saved; without, the list is only read.
    std::vector<std::string> getLastImageSaveShowIndex(const std::string& name, bool allot);
    // Takes the number out of "saveImages" (the last slot becomes marker, "-1" or "0"; then the
    // "0" entries move to the end). A number not in the list changes nothing.
    void removeImageSavedByIndex(const std::string& number, const std::string& marker);
    // The last "-1" entry of "saveImages" becomes "0".
    void removeImageSaveBy0();
    // The 1-based slot numberText of "showImages" becomes "0"; then removeImageSaveBy0().
    void removeImageShowByIndex(const std::string& numberText);
    // The first free slot of "showImages" (6 slots) gets its 1-based position; answers it, or ""
    // when every slot is taken.
    std::string getShowImageNameIndex();

    // Transforms of the shown photos: six 6-slot float lists, written "%0.2f".
    void saveShowImageInfos(int i, float spriteRotation, float layerRotation, float spriteScale, float layerScale,
                            float posX, float posY);
    float getShowImageInfos(int i, const std::string& key);
    void saveFloatToKeyByIndex(int i, float value, const std::string& key);
    float getShowImageSRotation(int i);
    float getShowImageLRotation(int i);
    float getShowImageSScale(int i);
    float getShowImageLScale(int i);
    float getShowImagePosX(int i);
    float getShowImagePosY(int i);

    // ---- pets shown in the pet house (slots 0 to 5) ----
    void setShowPetsPosition(engine::Vec2 point, int i);
    engine::Vec2 getShowPetsPosition(int i);
    void setShowPetsZOrder(int z, int i);
    int getShowPetsZOrder(int i);

    // ---- days (local calendar) ----
    // Today as year * 10000 + month * 100 + day; saves it as "firstGameDay" when that is unset.
    int getCurDayInt();
    // That day at 00:00:01 local time, daylight saving off.
    std::time_t intToTime(int day);
    // Whole days since the first play day (0 when it is unset).
    int getTimeGap();
    void saveFirstDay();

    // ---- helpers ----
    // Any saved key as a list of integers joined by ',' (XFUtils::parseIntString: empty entries
    // skipped, the others read by atoi); empty when unset.
    std::vector<int> getIntList(const std::string& key);
    // Saves the integers joined by ',' ("" for an empty list).
    void setIntList(const std::string& key, const std::vector<int>& list);
    // Any saved key split at ':', read with the given default text.
    std::vector<std::string> getLockType(const std::string& key, const std::string& defaultText);
    // Saves the entries joined by ':' ("" for an empty list).
    void appendVecToSavedString(const std::string& key, const std::vector<std::string>& list);
    // Appends the parts of text between separators, keeping empty parts (no separator: the whole
    // text; an empty separator: the whole text).
    static void split(const std::string& text, const std::string& separator, std::vector<std::string>& list);

private:
    GameSaveData() = default;
    void init();

    static GameSaveData* s_instance;

    engine::Vec2 m_intoPos{0, 0};
    bool m_isFinishGame = false;
    bool m_canResetShowPetsState = true;
    bool m_canCharboost = true;
    int m_finishGameIdx = 0;
    int m_score = 0;
    int m_gotExp = 0;
    bool m_isLaunchGame = true;
    bool m_haveNewMission = false;
    int m_playGameCount = 0;
    std::vector<int> m_npcMissionState = std::vector<int>(10, 0);
    int m_missionGameIndex = 0;
    bool m_isMissionComplete = false;
    int m_gameLoading = -1;
    std::vector<std::string> m_girlNewCloths;
    std::vector<std::string> m_boyNewCloths;
    int m_charBoostGameCount = 0;
    bool m_showChartBoost = false;
    int m_lastGameNumber = game_number::kDeveloperTest;
};
