/*
 * Keeps a language number, its name and the saved integer in step. The number is read once when
 * the object is built and afterwards changes through queryUsedLanguage or setCurLanguage; both set
 * number and name together, so the two getters always describe the same language.
 */
#include "services/ConfigLanguageSetting.h"

#include "engine/io/SavedSettings.h"
#include "engine/platform/Application.h"
#include "framework/reset/GameReset.h"

namespace {

const char* const kLanguageKey = "LanguageType";

// The device's language number.
int deviceLanguage() { return engine::Application::currentLanguage(); }

}  // namespace

ConfigLanguageSetting* ConfigLanguageSetting::s_pInstance = nullptr;

namespace {
// The value of s_reset is not used; initialising it is what registers release() with the services
// group.
const bool s_reset =
    game_reset::add(game_reset::kServices, "ConfigLanguageSetting", [] { ConfigLanguageSetting::release(); });
}  // namespace

ConfigLanguageSetting* ConfigLanguageSetting::instance() {
    if (!s_pInstance) s_pInstance = new ConfigLanguageSetting();
    return s_pInstance;
}

void ConfigLanguageSetting::release() {
    delete s_pInstance;
    s_pInstance = nullptr;
}

ConfigLanguageSetting::ConfigLanguageSetting() { queryUsedLanguage(); }

int ConfigLanguageSetting::queryUsedLanguage() {
    int language = engine::SavedSettings::getInstance().getInt(kLanguageKey, -1);
    // The device's number is not written back, so while nothing is saved each query follows the
    // device again. A saved -1 counts as unset too.
    if (language == -1) language = deviceLanguage();
    m_curLanguage = language;
    m_curLanguageName = calcLanguageName(language);
    return language;
}

std::string ConfigLanguageSetting::calcLanguageName(int language) {
    switch (language) {
        case 0:
            return "English";
        case 1:
            return "Chinese";
        case 2:
            return "French";
        case 3:
            return "Italian";
        case 4:
            return "German";
        case 5:
            return "Spanish";
        case 7:
            return "Russian";
        case 8:
            return "Korean";
        case 9:
            return "Japanese";
        case 10:
            return "Hungarian";
        case 11:
            return "Portuguese";
        case 12:
            return "Arabic";
        default:
            return "Default";
    }
}

void ConfigLanguageSetting::setCurLanguage(int language) {
    engine::SavedSettings& settings = engine::SavedSettings::getInstance();
    settings.setInt(kLanguageKey, language);
    // Asked for straight after the write, so the choice does not wait for some later flush.
    settings.flush();
    m_curLanguage = language;
    m_curLanguageName = calcLanguageName(language);
}
