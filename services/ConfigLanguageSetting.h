// The current language of the game: a number of the engine's language numbering (0 English,
// 1 Chinese, 2 French ... 12 Arabic), its name, and the saved integer "LanguageType" that keeps
// it. The configuration tables refill when the name changes.
// Relies on engine::SavedSettings and, when nothing is saved, the device language.
// Threads: GL thread only.
#pragma once

#include <string>

class ConfigLanguageSetting {
public:
    // The one object, made on first use; making it reads the saved language.
    static ConfigLanguageSetting* instance();
    // Deletes the object; the next instance() makes it again.
    static void release();

    // Reads the saved "LanguageType" (-1 when unset; then the device language is used), keeps
    // the number and its name, and answers the number.
    int queryUsedLanguage();
    // "English", "Chinese", "French", "Italian", "German", "Spanish", "Russian", "Korean",
    // "Japanese", "Hungarian", "Portuguese", "Arabic" for 0 to 5 and 7 to 12; "Default" for every
    // other number, 6 included.
    static std::string calcLanguageName(int language);

    int getCurLanguage() const { return m_curLanguage; }
    std::string getCurLanguageName() const { return m_curLanguageName; }
    // Saves "LanguageType" = language, then takes the number and its name. Tables refill at
    // their next look-up.
    void setCurLanguage(int language);

private:
    ConfigLanguageSetting();

    static ConfigLanguageSetting* s_pInstance;
    int m_curLanguage = 0;
    std::string m_curLanguageName;
};
