// XFUtils: the game's static helpers and its one bridge to the host's Java half.
//
// Families (one source file each, by topic):
// - XFUtilsBridge.cpp / XFUtilsHostActions.cpp: the three outbound calls, the pending callback, the
//   reply path (texture purge, named events, handled reply types, next-frame delivery), deferred
//   work, scene switching, the first-run record, every request the game sends to the host and
//   the device facts read from its replies.
// - XFUtilsClock.cpp: the clock, random numbers, dates and tap debouncing.
// - XFUtilsFiles.cpp: files and folders, numbered file names, the parts of a path and file-name
//   suffixes.
// - XFUtilsScreenshots.cpp: screen captures, the last screenshot and its files, the capture state.
// - XFUtilsStrings.cpp: string helpers and the readers of position, colour and number texts.
// - XFUtilsGeometry.cpp: design-to-screen conversion, angles and rectangles, node visibility,
//   world scale and rotation, anchor points, node-tree searches, point lists and Bezier paths.
// - XFUtilsSound.cpp: the effect registry, effects and music by id, the two saved mute switches,
//   silence around full-screen ads and timed volume fades.
// - XFUtilsParticles.cpp: particle systems played on a node.
//
// Relies on engine/platform (BridgeTransport, View), engine/director (Director, Scheduler,
// FadeTransition), engine/events (custom events), engine/audio (AudioEngine), engine/io (Files,
// SavedSettings, plists), engine/base (Clock, Random, Value, Log) and engine/actions (Bezier paths).
//
// Threads: every operation runs on the GL thread. Host replies reach the bridge on the GL thread
// (the transport posts replies that arrive elsewhere).
//
// Failures are return values (false, -1, "", null, an empty list) and at most one log line with
// the tag "XFUtils"; nothing here throws or crashes on a bad reply, path or text.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Action;
class Image;
class Node;
class ParticleSystemQuad;
class RenderTexture;
class Scene;
class Texture;
}  // namespace engine

// The callback of a callback request: the host's result number and text (never null).
using XFActionCallback = std::function<void(int result, const char* text)>;

// Android permission numbers as the host's permission requests carry them.
enum AndroidPermission {
    kAndroidPermissionCamera = 1,
    kAndroidPermissionRecordAudio = 2,
    kAndroidPermissionReadStorage = 3,
    kAndroidPermissionWriteStorage = 4,
    kAndroidPermissionNotifications = 5,
};

// Places of a full-screen ad, sent as a decimal number.
enum XFChartboostLocation {
    kChartboostAfterPreview = 0,
    kChartboostStartup = 1,
    kChartboostResume = 2,
    kChartboostBackToHub = 3,
};

// How design units become screen pixels: 0 adds the viewport origin once, 1 leaves it out,
// 2 adds it twice.
enum XFAlignment {
    kXFAlignmentOrigin = 0,
    kXFAlignmentNoOrigin = 1,
    kXFAlignmentTwice = 2,
};

class XFUtils {
public:
    XFUtils() = delete;

    // ================================================================ bridge and requests

    // Starts the bridge once (later calls do nothing): the started flag, the timer object, the
    // reply handler, and the first-run record ("isFirstRunAfterInstall2" true: it becomes false;
    // otherwise "isFirstRunAfterInstall" becomes false; then a flush).
    static void start();
    static bool isStarted();
    // Puts every process-wide value of the game back to its launch state through the game reset
    // registry (framework/reset/GameReset.h), those of XFUtils among them; not the saved settings,
    // the audio engine or the scheduler. For the game restarting in the same process, and tests.
    static void resetState();

    // "cpp_actionvoid": sends (code, text); a null text is sent as "".
    static void callaction_void(int code, const char* text);
    // "cpp_actionvoid_callback": the callback becomes the pending callback (an empty one empties
    // it) and the code the last callback code, then (code, tag, text) is sent. `owner` (may be
    // null) is held weakly: a reply that arrives after the owner has gone is dropped with a log
    // line and the callback is not called.
    static void callaction_void_callback(int code, int tag, const char* text, XFActionCallback callback,
                                         engine::Ref* owner = nullptr);
    // "cpp_action_retstring": the host's text; "" for a missing method or a null reply.
    static std::string callaction_retstr(int code, const char* text);

    // The reply path the host's callback feeds (result, text, type); installed by start().
    static void onHostReply(int result, const std::string& text, int type);
    // Handles the stored reply by its type; true for the handled types.
    static bool handleActionCallback();
    static void clearActionCallback();
    static int getLastActionCallbackType();

    // Runs `function` once, `seconds` after the call, on the frame loop.
    static void delayExecute(float seconds, std::function<void(float)> function);
    // Replaces the running scene, through a fade of `seconds` when not 0.
    static void showScene(engine::Scene* scene, float seconds);
    static void showScene(engine::Scene* transition);

    static void onAppResume(bool fromBackground);
    static bool isUseNewAndroidAdRule();
    static bool isFirstRunAfterInstall();
    static bool isInstallRun();

    static std::string permission2Str(const std::vector<int>& list);
    static std::vector<int> str2Permission(const std::string& text);

    static void setAdsDisabled(bool disabled);
    static bool isAdsDisabled();
    static int getAdsLastPosY();

    // ---- requests (the host's action codes) ----
    static void openURL(const char* link);
    // A null link opens the maker's page of games.
    static void openMarrowby(const char* link);
    static void sendEMail(const char* recipient, const char* subject, const char* body, const char* attachmentPath);
    static void showMessageYesNo(const char* text, int tag, XFActionCallback callback, engine::Ref* owner = nullptr);
    static void showMessageYesNo(const char* title, const char* text, int tag, XFActionCallback callback,
                                 engine::Ref* owner = nullptr);
    // Also empties the pending callback.
    static void showMessage(const char* text);
    static void showMessage(const char* title, const char* text);
    static void sharePhoto(const char* path, const char* caption, const char* text);
    static void facebookUploadPhoto(const char* path, const char* caption, const char* text);
    static void richSharePhoto(const char* path, const char* caption, const char* a, const char* b);
    // Before start(): logs and ends the director. Else stores y as the last banner y and, unless
    // ads are disabled, sends code 12.
    static void showAds(const char* text, char kind, int x, int y, int w, int h, int alignment,
                        const engine::Vec2& offset);
    static void hideAds();
    static void showMoreGameButton(int x, int y, int w, int h, const char* image1, const char* image2, int alignment,
                                   char kind);
    static void hideMoreGameButton();
    static void updateMoreGameData(const char* data, bool flag, const char* appId);
    static void checkRatingOnStartup(const char* a, const char* b, const char* c, bool flag);
    static void firstTimeRating(const char* a, const char* b, const char* c);
    static void promptForRating(const char* a, const char* b, const char* c, bool flag);
    static void setMoreGameFolder(const char* path);
    static void showMoreGameDialog(const char* a, const char* b);
    static void showMessage3Button(const char* text, int tag, XFActionCallback callback, engine::Ref* owner = nullptr);
    // button2 and button3 are sent only when given (not null).
    static void showMessage3Button(const char* title, const char* message, const char* button1, const char* button2,
                                   const char* button3, int tag, XFActionCallback callback,
                                   engine::Ref* owner = nullptr);
    static void showAwardDialog(const char* a, const char* b);
    static void showARCamera(int tag, const char* text, bool f1, bool f2, bool f3, bool f4, XFActionCallback callback,
                             bool f5, const char* extra, engine::Ref* owner = nullptr);
    static void selectPhotoFromDeviceAlbum(int tag, XFActionCallback callback, bool flag, engine::Ref* owner = nullptr);
    static void selectPhotoFromDeviceCamera(int tag, XFActionCallback callback, bool flag,
                                            engine::Ref* owner = nullptr);
    // Nothing while ads are disabled.
    static void showChartboost(int location);
    // Pacing: shows on every n-th call, or at once when a force flag is set.
    static void showChartboost(int n, bool force1, bool force2, int location);
    static void showChartboostOnAppStartup(bool skip, bool force1, bool force2, int n);
    static void showChartboostOnAppResume(bool force1, bool force2, int n);
    static void showChartboostOnPlayButton(bool flag, bool force1, bool force2, int n);
    static bool backPressed();
    // Asked until a non-empty reply has been kept.
    static std::string getDeviceType();
    static bool isAdsVisible();
    static std::string getTemporaryFolderPath();
    static void prepareAdsFullScreen(const char* text);
    static void showAdsFullScreen();
    // Analytics: the name, then "," + value for every value.
    static void umengEvent(const char* name, const std::vector<std::string>& values);
    // The same with values given as texts; the list ends at the first null.
    template <class... Rest>
    static void umengEvent(const char* name, const char* firstValue, Rest... rest) {
        umengEvent(name, untilNull({firstValue, static_cast<const char*>(rest)...}));
    }
    static void umengEvent0(const char* name);
    static void umengEvent1(const char* name, const char* value);
    static void talkingStartRecord(float a, float b, float c, bool flag, float d, int tag, XFActionCallback callback,
                                   engine::Ref* owner = nullptr);
    static void talkingStopRecord();
    static void talkingStartPlayLast(float value, int tag, XFActionCallback callback, engine::Ref* owner = nullptr);
    static void talkingStopPlaying(bool flag);
    static void clearAllLocalNotifications();
    static void addLocalNotification(const char* text, float seconds, bool flag, const char* extra);
    static bool isAdsReallyVisible();
    static void showForParentDialog(const char* a, const char* b);
    static bool isNetworkAvailable();
    static std::string getPlatformStoreName();
    static bool isMoreGameEnabled();
    // 0 for an empty or non-numeric reply.
    static int64_t getSystemUptime();
    static void setMoreGameDialogClickCallbackEnabled(bool enabled);
    static void setRateClickCallbackEnabled(bool enabled);
    static void setMoreGameEventCallbackEnabled();
    // Rectangles in design units; sent in screen pixels.
    static void playVideo(const char* file, XFActionCallback callback, const char* extra, const engine::Rect& rect1,
                          const engine::Rect& rect2, engine::Ref* owner = nullptr);
    static void showOfferwall();
    static bool isOfferwallReady();
    static void checkOfferwallRewardOnStartup();
    static void setChartboostParentControlEnabled();
    // The ad's size in design units; (0, 0) when the reply is not a point text.
    static engine::Size getAdsSize(char kind);
    static bool isWifiNetworkAvailable();
    static std::string getDeviceOSFullname();
    static std::string getTelwynStyleDeviceType();
    static void showVerificationDialog(int number);
    static std::string getLocalizedString(const char* key);
    static void playVibrateEffect();
    static bool isInterstitialReady(int location);
    static std::string getTovraChannel();
    static void playUIImpactFeedback(int number);
    static void showTovraCrossInterstitial();
    static void setTovraNativeAndroidVersion(int number);
    static bool hasAndroidPermission(const std::vector<int>& list);
    static bool hasAndroidPermission(int permission);
    static void requestAndroidPermission(const std::vector<int>& list);
    static void requestAndroidPermission(int permission);

    // ---- device facts (from the device type the host reports) ----
    static bool isIPhone5();
    static bool isSmallScreen();
    static bool isLowPerformanceDevice();
    static bool isIosLowPerformanceDevice();
    static bool isIosLowPerformanceDeviceIPad2();
    static bool isIosLowPerformanceDeviceIPad2Mini1();
    static int getDeviceOSVersion() { return 0; }
    static std::string getDeviceOrientation() { return "0"; }
    static std::string getStatusBarOrientation() { return "0"; }
    static bool isIosRetina() { return true; }
    static int getIOSDisplayScaleTimes() { return 1; }
    static std::string getSystemLanguage() { return "EN"; }

    // ================================================================ sound

    // Registers key -> path when the file exists (and preloads it); else logs and registers nothing.
    static void addEffect(const std::string& key, const std::string& path);
    static void addEffect(const std::string& path);
    static void addEffectOnce(const std::string& path);
    // The name between the last "/" and the last ".".
    static std::string getEffectKeyByFileName(const std::string& path);
    static int getEffectIndexByKey(const std::string& key);
    static std::string getEffectFileNameByKey(const std::string& key);
    static void releaseEffect(const std::string& path);
    static void releaseEffectByKey(const std::string& key);
    // Drops every registered effect whose path is not listed.
    static void clearAllEffectExcept(const std::vector<std::string>& paths);
    // The same with paths given as texts; the list ends at the first null (a null first path:
    // an empty list, so every effect is dropped).
    template <class... Rest>
    static void clearAllEffectExcept(const char* firstPath, Rest... rest) {
        clearAllEffectExcept(untilNull({firstPath, static_cast<const char*>(rest)...}));
    }
    static void clearEffect();
    static void clearAllEffect();

    // Ids of the audio engine; -1 when nothing plays.
    static int playEffect(const std::string& key, bool loop = false, float volume = 1.0f);
    static int playEffectForce(const std::string& key, bool loop = false, float volume = 1.0f);
    static int playEffectByIndex(int index, bool loop = false, float volume = 1.0f);
    static int playEffectForceByIndex(int index, bool loop = false, float volume = 1.0f);
    static void stopEffect(int id);
    static void pauseEffect(int id);
    static void resumeEffect(int id);
    static bool isEffectPlaying(int id);
    static bool isEffectPaused(int id);
    static bool isEffectPlayingOrPaused(int id);
    // These spare the music.
    static void stopAllEffect();
    static void pauseAllEffect();
    static void resumeAllEffect();
    static void stopAllEffectExcept(const std::vector<int>& ids);
    // The same with ids given one by one: the first id, then those before the first 0.
    template <class... Rest>
    static void stopAllEffectExcept(int firstId, Rest... rest) {
        std::vector<int> ids{firstId};
        const std::initializer_list<int> more = {static_cast<int>(rest)...};
        for (int id : more) {
            if (id == 0) break;
            ids.push_back(id);
        }
        stopAllEffectExcept(ids);
    }
    // Every sound, music included.
    static void pauseSound3x();
    static void resumeSound();

    static int playBackgroundMusic(const std::string& file, float volume = 1.0f);
    static void stopBackgroundMusic();
    static void setBackgroundMusicVolume(float volume);
    static float getBackgroundMusicVolume();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static int getBackgroundMusicId();

    // Saved under "isBGMusicMute" and "isEffectMute" (1 = muted).
    static bool getIsBGMusicMute();
    static bool getIsEffectMute();
    static void setIsBGMusicMute(bool mute);
    static void setIsEffectMute(bool mute);
    static void setVolume0ToMute(bool flag);

    // Around full-screen ads.
    static void pauseGameSound();
    static void resumeGameSound();

    // Fades one sound's volume to `target` over `duration` seconds after `delay`; answers the
    // fade's key.
    static std::string setEffectVolumeFadeTo(int id, float duration, float target, float delay, bool stopAtEnd,
                                             std::function<void()> done);
    static std::string stopEffectFadeOut(int id, float duration, float delay, std::function<void()> done);
    // Stops the fade where it is; done is not called.
    static void breakEffectVolumeFade(const std::string& key);

    // ================================================================ particles

    // A particle system from the file, removed by itself when finished if `autoRemove`, placed
    // at the parent's centre (the centre of a framework node's content rectangle, else half its
    // content size) when `atCentre` is set and at `position` otherwise, with the scale and
    // rotation, added to the parent at z and named after the file. Null (logged) when the file
    // does not make a particle system or the parent is null.
    static engine::ParticleSystemQuad* playParticle(const std::string& file, engine::Node* parent, int z,
                                                    bool autoRemove, bool atCentre, const engine::Vec2& position,
                                                    float scale, float rotation);

    // ================================================================ screenshots

    // The texture-cache key of the last screenshot's texture.
    static constexpr const char* kScreenShotTextureKey = "_K_XF_SC";

    // Draws `node` into an off-screen RGBA8888 render texture (24-bit depth, 8-bit stencil) of
    // the rectangle's size and keeps the picture as the last screenshot (the previous one is
    // released first). An empty rectangle (width 0) is the visible rectangle. With `pixels`
    // the rectangle and the node are scaled by the view's scale, so the picture has the
    // screen's resolution. The node's scale, position and anchor are restored afterwards.
    // Answers the texture cached under kScreenShotTextureKey (owned by the cache), or null
    // (logged) when no render texture of that size can be made.
    static engine::Texture* captureScreen(engine::Node* node, const engine::Rect& rect, bool pixels);
    static engine::Texture* captureScreen(engine::Node* node, bool pixels);
    // The render texture's picture as the last screenshot; null (logged) for a null or
    // unreadable render texture.
    static engine::Texture* captureScreenFromRender(engine::RenderTexture* renderTexture);
    // A picture file as the last screenshot: loaded through the texture cache (under its path)
    // and remembered. Null (logged) when it cannot be loaded; nothing is remembered then.
    static engine::Texture* captureScreenFromFile(const std::string& path);
    // The last screenshot's texture (captured picture or remembered file), else null.
    static engine::Texture* getLastScreenShotTexture();
    // The captured picture (null for a remembered file or without a screenshot).
    static engine::Image* getLastScreenShotImage();
    // Drops the picture and its cache entry, or the remembered file's cached texture.
    static void releaseLastScreenShot();
    // Writes the last screenshot to `path` (format by the extension; alpha dropped with
    // `jpeg`; a captured picture is un-premultiplied in place first with `unblend`). A
    // remembered file is re-encoded without alpha when `jpeg` is set and it is a ".png", else
    // copied. Every write goes to a temporary file renamed into place, so the old file stays
    // when it fails. True only when the write succeeded; false without a screenshot.
    static bool saveLastScreenShot(const std::string& path, bool jpeg, bool unblend);
    // To the temporary folder + "screenshot.jpg" (jpeg) or "screenshot.png"; the path, or ""
    // when nothing was written.
    static std::string saveLastScreenShot(bool jpeg, bool unblend);
    // Asks the host for the album folder, saves there under the subfolder (its "/" removed)
    // and the local time, then tells the host the saved path. Nothing is announced (one log
    // line) when the save fails.
    static void saveLastScreenShotToSystemAlbum(const std::string& subfolder, bool jpeg, bool unblend);

    // Capture state: set for the time of one screen capture; the layer clipping reads it.
    static bool isCapturing();
    static bool isCapturePixels();
    static engine::Vec2 getCaptureOffset();
    static void setCaptureState(bool capturing, bool pixels, const engine::Vec2& offset);

    // ================================================================ clock and random

    // Milliseconds of the engine's monotonic clock (it counts while the device sleeps).
    static int64_t millisecond();
    // Seeds lrand48 from the wall clock in seconds.
    static void randomize();
    // 0 when n is 0, else lrand48() modulo n.
    static int randomInt(int n);
    static std::string getSystemYMDHMS();
    static std::string getSystemYMD();
    // Tap debouncing: the first call for a name passes; later ones pass only when more than
    // `milliseconds` have passed since the last call that passed.
    static bool canClick(const std::string& name, int64_t milliseconds);

    // ================================================================ files and paths

    static bool fileExists(const std::string& path);
    static int deleteFile(const std::string& path);
    // True when every byte was copied (the target is replaced).
    static bool copyFile(const std::string& from, const std::string& to);
    static std::string getWritableFolderPath(const std::string& subfolder = "");
    static std::string getCachesFolderPath(const std::string& subfolder = "");
    // Appends path + "/" + name for each file; sortMode 1 sorts the list, 2 reverses it.
    static void getFolderFiles(const std::string& path, std::vector<std::string>& list, const std::string& suffix,
                               int sortMode);
    static std::vector<std::string> createFileList(const std::string& prefix, int count, int first, int width);
    // Frees the names of createFileList (at most `count`, the list's own size when larger).
    static void deleteFileList(std::vector<std::string>& list, int count);
    static std::string createFileName(const std::string& prefix, int number, int width, const char* ending = nullptr);
    static std::string createFileNameSuffix(const std::string& prefix, int a, int b, int width);
    static std::string getFilePath(const std::string& path);
    static std::string getFileName(const std::string& path);
    static int getFileNameNo(const std::string& path);
    // Removes the suffix that starts at the last character of `separator` in the file name,
    // up to the extension; the path is unchanged without such a suffix or without an extension.
    static std::string removeFileSuffix(const std::string& path, const std::string& separator);
    static std::string addFileSuffix(const std::string& path, const std::string& separator, const std::string& suffix);
    static std::string addFileSuffix(const std::string& path, const std::string& separator, int number);

    // ================================================================ strings

    static bool replace(std::string& text, const std::string& from, const std::string& to);
    // The copying forms take a const text (a non-const lvalue picks the in-place form).
    static std::string replace(const std::string& text, const std::string& from, const std::string& to);
    // The replacement must not contain the searched text (it would never end): such a call
    // replaces each occurrence of the original text once.
    static void replaceAll(std::string& text, const std::string& from, const std::string& to);
    static std::string replaceAll(const std::string& text, const std::string& from, const std::string& to);
    static void stringAddInt(std::string& text, int number, int width);
    static std::string stringAddInt(const std::string& text, int number, int width);
    static void split(const std::string& text, const std::string& separators, std::vector<std::string>& list);
    static bool startWith(const std::string& text, const std::string& prefix);
    static bool endWith(const std::string& text, const std::string& suffix);
    static bool equals(const std::string& a, const std::string& b);
    // "{x,y}": x and y stay unchanged when the text has no comma.
    static void parsePositionCString(const std::string& text, float& x, float& y);
    static void parsePositionString(const std::string& text, float& x, float& y);
    static engine::Color3B parseColorString(const std::string& text);
    static void parseIntString(const std::string& text, std::vector<int>& list);

    // ================================================================ geometry and nodes

    static int design2RuntimeX(float x, int alignment = kXFAlignmentOrigin);
    static int design2RuntimeY(float y, int alignment = kXFAlignmentOrigin);
    static int design2RuntimeW(float w);
    static int design2RuntimeH(float h);
    static float runtime2DesignW(float w);
    static float runtime2DesignH(float h);

    static void zoomRect(engine::Rect& rect, float factor);
    static float radianToDegree(float r);
    static float degreeToRadian(float d);
    static float twoPointRadian(const engine::Vec2& p, const engine::Vec2& q);
    static float twoPointRadianNormal(const engine::Vec2& p, const engine::Vec2& q);
    static float twoPointDegreeNormal(const engine::Vec2& p, const engine::Vec2& q);
    static float subDegree(float a, float b);
    static engine::Rect calculateAABBInWorld(const engine::Node* node);
    static engine::Rect combineAABBInWorld(const engine::Rect& rect, const engine::Node* node);
    static engine::Rect combineAABBInWorld(const std::vector<const engine::Node*>& nodes);
    // The same with nodes given one by one; the list ends at the first null (a null first node:
    // the zero rectangle).
    template <class... Rest>
    static engine::Rect combineAABBInWorld(const engine::Node* firstNode, Rest... rest) {
        std::vector<const engine::Node*> nodes;
        for (const engine::Node* node : {firstNode, static_cast<const engine::Node*>(rest)...}) {
            if (!node) break;
            nodes.push_back(node);
        }
        return combineAABBInWorld(nodes);
    }
    // Lists of owned points: a deep copy (the caller owns the new list and its points); every
    // point deleted and the list emptied; the same, then the list itself deleted. Null lists and
    // null entries are passed over.
    static std::vector<engine::Vec2*>* cloneCcpArray(const std::vector<engine::Vec2*>* list);
    static void clearCcpArray(std::vector<engine::Vec2*>* list);
    static void releaseCcpArray(std::vector<engine::Vec2*>* list);
    static void setNodeAnchorPoint(engine::Node* node, const engine::Vec2& anchor);
    static void setNodeAnchorPoint2(engine::Node* node, const engine::Vec2& anchor);
    static engine::Node* findChildByTag(engine::Node* node, int tag);
    static engine::Node* findChildByNameStartWith(engine::Node* node, const std::string& prefix);
    static bool isVisibleInParent(const engine::Node* node);
    static engine::Vec2 getNodeToWorldScale(const engine::Node* node);
    static float getNodeToWorldRotation(const engine::Node* node);
    static engine::Vec2 getNodeToWorldRotationXY(const engine::Node* node);

    // Bezier-path property lists ("points", "curves"). A file without either key, or an index
    // outside "points", gives an empty result (index: that point is skipped) and a log line.
    struct BezierPoint {
        engine::Vec2 anchor;
        engine::Vec2 in;
        engine::Vec2 out;
    };
    static std::vector<std::vector<BezierPoint>> preReadBezierPlist(const std::string& file);
    static std::vector<std::vector<engine::Vec2>> readBezierPonitsFromPlist(const std::string& file, float spacing,
                                                                            int samples);
    // Autoreleased actions, one list per curve.
    static std::vector<std::vector<engine::Action*>> readBezierActionPlist(const std::string& file, float duration,
                                                                           bool closed);
    static void getPointVector(std::vector<engine::Vec2>& out, const engine::Vec2& start, const engine::Vec2& c1,
                               const engine::Vec2& c2, const engine::Vec2& end, float spacing, int samples);

private:
    // The texts before the first null.
    static std::vector<std::string> untilNull(std::initializer_list<const char*> texts) {
        std::vector<std::string> list;
        for (const char* t : texts) {
            if (!t) break;
            list.emplace_back(t);
        }
        return list;
    }
};
