/*
 * Drives Log through its public calls and checks who receives which message, in what order and on
 * which thread. Receivers are lambdas that append to local vectors, and the token from addReceiver
 * is what removeReceiver takes. A message written during delivery waits its turn, and messages
 * from other threads wait until dispatchPending runs.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace eb {
namespace {

TEST(Log, DeliversKindMessageAndStackToEveryReceiverUntilRemoved) {
  Log log;
  std::vector<LogMessage> a;
  std::vector<LogMessage> b;
  Log::Token ta = log.addReceiver([&](const LogMessage& m) { a.push_back(m); });
  Log::Token tb = log.addReceiver([&](const LogMessage& m) { b.push_back(m); });
  // Other tests here hold 0 in a token variable before registration, so a real token must never be
  // 0.
  EXPECT_NE(ta, 0u);
  EXPECT_NE(ta, tb);

  log.write(LogKind::Exception, "boom", "at Foo");
  log.warning("careful");
  log.removeReceiver(ta);
  // Removing the same token twice must do nothing the second time: the other receiver stays, and
  // the count at the end is 1.
  log.removeReceiver(ta);
  log.error("late");

  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].message, "boom");
  EXPECT_EQ(a[0].stackTrace, "at Foo");
  EXPECT_EQ(a[0].kind, LogKind::Exception);
  EXPECT_EQ(a[1].kind, LogKind::Warning);
  // The second receiver gets all three messages, while the first misses "late" because it was
  // removed before that write.
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[2].message, "late");
  EXPECT_EQ(log.receiverCount(), 1u);
}

// The numbers are pinned one by one, since reordering the enum would shift them without any
// compile error.
TEST(Log, KindsKeepThePlatformNumbers) {
  EXPECT_EQ(static_cast<int>(LogKind::Error), 0);
  EXPECT_EQ(static_cast<int>(LogKind::Assert), 1);
  EXPECT_EQ(static_cast<int>(LogKind::Warning), 2);
  EXPECT_EQ(static_cast<int>(LogKind::Log), 3);
  EXPECT_EQ(static_cast<int>(LogKind::Exception), 4);
  EXPECT_STREQ(logKindName(LogKind::Warning), "Warning");
}

TEST(Log, ReceiverThatLogsOrRemovesItselfDuringDelivery) {
  Log log;
  std::vector<std::string> seen;
  // Declared before the lambda, which captures it by reference and reads the token only once
  // addReceiver has returned it.
  Log::Token self = 0;
  self = log.addReceiver([&](const LogMessage& m) {
    seen.push_back("first:" + m.message);
    if (m.message == "ping") log.info("pong");  // delivered after this message, not inside it
    if (m.message == "bye") log.removeReceiver(self);
  });
  Log::Token second = 0;
  second = log.addReceiver([&](const LogMessage& m) { seen.push_back("second:" + m.message); });
  log.info("ping");
  log.info("bye");
  log.info("after");
  // "pong" is written while "ping" is being delivered, yet the second receiver sees "ping" first.
  // The first receiver removes itself on "bye"; the second still gets that message, and only
  // "after" lacks a "first" entry.
  EXPECT_EQ(seen, (std::vector<std::string>{"first:ping", "second:ping", "first:pong", "second:pong",
                                            "first:bye", "second:bye", "second:after"}));
  log.removeReceiver(second);
}

TEST(Log, ReceiverRemovedByAnEarlierReceiverIsNotCalled) {
  Log log;
  int secondCalls = 0;
  Log::Token second = 0;
  // The token is still 0 when this lambda is made; the reference lets it see the real one by the
  // time "x" is written.
  log.addReceiver([&](const LogMessage&) { log.removeReceiver(second); });
  second = log.addReceiver([&](const LogMessage&) { ++secondCalls; });
  log.info("x");
  EXPECT_EQ(secondCalls, 0);
}

TEST(Log, OtherThreadsAreBufferedUntilTheMainThreadDispatches) {
  Log log;
  std::vector<std::string> seen;
  std::vector<std::thread::id> threads;
  log.addReceiver([&](const LogMessage& m) {
    seen.push_back(m.message);
    threads.push_back(std::this_thread::get_id());
  });
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([&log, t] {
      for (int i = 0; i < 100; ++i) log.info("t" + std::to_string(t));
    });
  for (auto& w : writers) w.join();
  // The receiver fills plain vectors without a lock, which holds only because nothing is delivered
  // on the writer threads. After the join, 4 threads times 100 messages are waiting.
  EXPECT_TRUE(seen.empty());
  log.dispatchPending();
  EXPECT_EQ(seen.size(), 400u);
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(Log, WriteLogToleratesNoLogAndNamesTheCaller) {
  // With no log the call must simply return.
  writeLog(nullptr, LogKind::Error, "nobody listens");
  Log log;
  LogMessage got;
  log.addReceiver([&](const LogMessage& m) { got = m; });
  writeLog(&log, LogKind::Assert, "checked");
  EXPECT_EQ(got.kind, LogKind::Assert);
  EXPECT_EQ(got.message, "checked");
  // The stack text holds the caller's file name followed by a colon, so it must name this test and
  // not the place where writeLog is defined.
  EXPECT_NE(got.stackTrace.find("LogTest.cpp:"), std::string::npos) << got.stackTrace;
  EXPECT_EQ(got.stackTrace.find('/'), std::string::npos) << "no folders in the stack text";
}

}  // namespace
}  // namespace eb
