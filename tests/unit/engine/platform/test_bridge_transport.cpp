/*
 * Tests the text conversion between UTF-8 and UTF-16, a scripted host that records requests and
 * gives set answers, and the thread on which replies arrive. The transport and the reply handler
 * are set for the whole program, so the tests that install one clear it with nullptr before their
 * locals are gone.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/GLThreadQueue.h"
#include "engine/base/Threads.h"
#include "engine/testing/ScriptedTransport.h"

using namespace engine;

TEST(BridgeTransport, Utf16RoundTripAndInvalidInput) {
    const std::string samples[] = {"", "plain", "caf\xC3\xA9", "\xE7\x8C\xAB", "\xF0\x9F\x90\xB6 dog", std::string("a\0b", 3)};
    for (const std::string& s : samples) EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(s)), s);
    EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x90\xB6").size(), 2u);  // a surrogate pair
    // Truncated, overlong and stray continuation bytes become U+FFFD, never a crash.
    EXPECT_EQ(utf8ToUtf16("\xE7\x8C"), std::u16string(u"\uFFFD\uFFFD"));
    // An overlong form is not decoded; each of its two bytes becomes a U+FFFD of its own.
    EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), std::u16string(u"\uFFFD\uFFFD"));
    EXPECT_EQ(utf8ToUtf16("\x80x"), std::u16string(u"\uFFFDx"));
    // Half a surrogate pair cannot be encoded, so it turns into EF BF BD, the UTF-8 form of
    // U+FFFD.
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(BridgeTransport, ScriptedHostRecordsAndAnswersByCode) {
    ScriptedTransport host("/tmp/petsalon/");
    setBridgeTransport(&host);
    bridgeTransport().actionVoid(16, "");
    bridgeTransport().actionVoidCallback(21, 4, "data,1,app");
    EXPECT_EQ(bridgeTransport().actionRetString(40, ""), "/tmp/petsalon/");
    EXPECT_EQ(bridgeTransport().actionRetString(12345, "x"), "");
    host.setAnswer(12345, "Y");
    EXPECT_EQ(bridgeTransport().actionRetString(12345, "x"), "Y");
    // One void, one callback and three string requests; those answered with an empty text are
    // recorded too.
    ASSERT_EQ(host.requests().size(), 5u);
    EXPECT_EQ(host.requests()[1].kind, BridgeRequest::Kind::Callback);
    EXPECT_EQ(host.requests()[1].tag, 4);
    EXPECT_EQ(host.requests()[1].text, "data,1,app");
    EXPECT_EQ(host.requestsWithCode(12345).size(), 2u);
    setBridgeTransport(nullptr);
    EXPECT_EQ(bridgeTransport().actionRetString(40, ""), "");
}

TEST(BridgeTransport, RepliesFromAnotherThreadArePostedToTheGLThread) {
    markGLThread();
    // Runs whatever earlier tests left in the queue, so that the count of 1 below stands for this
    // test's reply alone.
    runPostedFunctions();
    std::vector<std::string> got;
    setBridgeReplyHandler([&](int result, const std::string& text, int type) {
        EXPECT_TRUE(isGLThread());
        got.push_back(std::to_string(result) + ":" + text + ":" + std::to_string(type));
    });
    ScriptedTransport host;
    host.reply(1, "now", 2);
    EXPECT_EQ(got.size(), 1u);
    // After the join the reply has been posted but not delivered: got stays at one entry until
    // this thread runs the queue.
    std::thread([&] { host.reply(3, "later", 4); }).join();
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(runPostedFunctions(), 1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], "3:later:4");
    setBridgeReplyHandler(nullptr);
}
