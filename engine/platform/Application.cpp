/*
 * Holds the current Application, forwards the host's lifecycle calls to the game's callbacks and
 * works out the device language. The language comes from the override if one is set, otherwise
 * from LANG through languageFromLocale().
 */
#include "engine/platform/Application.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine {

namespace {
Application* s_instance = nullptr;
// Zero is kLanguageEnglish and so a valid override; -1 stands for none.
std::atomic<int> s_languageOverride{-1};
}  // namespace

Application::Application() { s_instance = this; }

Application::~Application() {
    // If a newer Application has registered since, destroying the older one leaves the newer in
    // place.
    if (s_instance == this) s_instance = nullptr;
}

Application* Application::getInstance() { return s_instance; }

bool Application::launch() {
    if (m_launched) {
        log(kLogWarn, "engine", "Application::launch: already launched");
        return false;
    }
    // Set before the callback, so a launch that answers false, or calls launch() again from
    // inside, still counts as the only one.
    m_launched = true;
    return applicationDidFinishLaunching();
}

void Application::enterBackground() { applicationDidEnterBackground(); }

void Application::enterForeground() {
    // Peeking may give null; the event is then skipped, but the game's callback still runs.
    if (Director* director = Director::peekInstance()) director->notifyEnterForeground();
    applicationWillEnterForeground();
}

int Application::languageFromLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        // Stops at the first non-letter: "zh_CN.UTF-8" gives "zh", and "C" gives "c", which
        // matches no row and ends as English. The cast matters because isalpha is undefined for
        // negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const struct {
        const char* code;
        int language;
    } table[] = {
        {"en", kLanguageEnglish}, {"zh", kLanguageChinese},  {"fr", kLanguageFrench},    {"it", kLanguageItalian},
        {"de", kLanguageGerman},  {"es", kLanguageSpanish},  {"nl", kLanguageDutch},     {"ru", kLanguageRussian},
        {"ko", kLanguageKorean},  {"ja", kLanguageJapanese}, {"hu", kLanguageHungarian}, {"pt", kLanguagePortuguese},
        {"ar", kLanguageArabic},
    };
    for (const auto& row : table) {
        if (code == row.code) return row.language;
    }
    return kLanguageEnglish;
}

int Application::currentLanguage() {
    const int forced = s_languageOverride.load();
    if (forced >= 0) return forced;
    const char* lang = std::getenv("LANG");
    return lang ? languageFromLocale(lang) : kLanguageEnglish;
}

void Application::setLanguageOverride(int language) { s_languageOverride.store(language < 0 ? -1 : language); }

}  // namespace engine
