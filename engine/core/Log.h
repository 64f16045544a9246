#pragma once
// The app's debug log: messages with a kind and a stack text, delivered to any number of
// receivers (the log console, a test capture, the terminal).
//
// Threads: write() may be called from any thread. Receivers are always called on the log's main
// thread (the one that created it): a write from the main thread is delivered at once, a write
// from another thread is buffered until the main thread calls dispatchPending() (World::step
// does, once a frame) or writes itself. So receivers need no locks of their own. Receivers are
// added and removed on the main thread.
#include "engine/core/SourceLocation.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eb {

// The platform's kinds, with their numbers.
enum class LogKind : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* logKindName(LogKind kind);

struct LogMessage {
  std::string message;
  std::string stackTrace;
  LogKind kind = LogKind::Log;
};

class Log {
 public:
  using Receiver = std::function<void(const LogMessage&)>;
  using Token = std::uint64_t;

  Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Returns a token for removeReceiver; never 0.
  Token addReceiver(Receiver receiver);
  // A receiver removed while a message is being delivered is not called for it any more.
  void removeReceiver(Token token);
  std::size_t receiverCount() const;

  void write(LogKind kind, std::string message, std::string stackTrace = {});
  void info(std::string message) { write(LogKind::Log, std::move(message)); }
  void warning(std::string message) { write(LogKind::Warning, std::move(message)); }
  void error(std::string message) { write(LogKind::Error, std::move(message)); }

  // Delivers messages buffered from other threads; call on the main thread.
  void dispatchPending();
  bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }

 private:
  struct Entry {
    Token token;
    std::shared_ptr<Receiver> receiver;
  };
  bool stillRegistered(Token token) const;

  mutable std::mutex mutex_;
  std::thread::id mainThread_;
  std::vector<Entry> receivers_;
  std::deque<LogMessage> pending_;
  Token nextToken_ = 0;
  bool dispatching_ = false;  // main thread only
};

// "at Function (File.cpp:42)": the stack text of messages written from our own code.
std::string stackTextOf(const SourceLocation& where);

// Writes to log when there is one (world().services().log may be null); does nothing otherwise.
void writeLog(Log* log, LogKind kind, std::string message,
              const SourceLocation& where = SourceLocation::current());

}  // namespace eb
