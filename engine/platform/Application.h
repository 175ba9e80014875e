// The application: the callbacks the shell answers (GL context attributes, launch, background,
// foreground) and the device language. The host calls the entry points (launch, enterBackground,
// enterForeground); the game derives and answers the virtual callbacks.
// Relies on base/ and director/ (the foreground event). GL thread only, except currentLanguage
// (any thread once set up).
#pragma once

#include <string>

namespace engine {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
};

// The engine's language numbers.
enum Language {
    kLanguageEnglish = 0,
    kLanguageChinese,
    kLanguageFrench,
    kLanguageItalian,
    kLanguageGerman,
    kLanguageSpanish,
    kLanguageDutch,
    kLanguageRussian,
    kLanguageKorean,
    kLanguageJapanese,
    kLanguageHungarian,
    kLanguagePortuguese,
    kLanguageArabic,
};

class Application {
public:
    // Registers itself as the instance (the last one made); unregisters when destroyed.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    // Null when none exists.
    static Application* getInstance();

    // ---- answered by the game ----
    virtual GLContextAttrs glContextAttrs() const { return GLContextAttrs(); }
    // Once, when the view is ready. False: the shell gives up.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // ---- called by the host ----
    // Runs the launch callback the first time; later calls answer false (one log line).
    bool launch();
    bool hasLaunched() const { return m_launched; }
    void enterBackground();
    // Dispatches the director's foreground event, then the callback.
    void enterForeground();

    // The device language: the override when set, else from LANG (English when unset or unknown).
    static int currentLanguage();
    // A locale text such as "zh_CN.UTF-8" to a language number; English when unknown.
    static int languageFromLocale(const std::string& locale);
    // Tests: a fixed answer for currentLanguage; a negative value removes it.
    static void setLanguageOverride(int language);

private:
    bool m_launched = false;
};

}  // namespace engine
