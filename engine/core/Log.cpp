/*
 * Queues every message under the mutex and delivers from the queue in order, one message at a
 * time. Receivers run with the mutex released, so they may log, add or remove receivers
 * themselves. The dispatching flag keeps delivery from nesting.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace eb {

const char* logKindName(LogKind kind) {
  switch (kind) {
    case LogKind::Error:
      return "Error";
    case LogKind::Assert:
      return "Assert";
    case LogKind::Warning:
      return "Warning";
    case LogKind::Log:
      return "Log";
    case LogKind::Exception:
      return "Exception";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Log";
}

Log::Log() : mainThread_(std::this_thread::get_id()) {}

Log::Token Log::addReceiver(Receiver receiver) {
  std::lock_guard lock(mutex_);
  Token token = ++nextToken_;
  // The shared pointer keeps the callable alive in a delivery's copy of the list, even when a
  // receiver removes itself while running.
  receivers_.push_back({token, std::make_shared<Receiver>(std::move(receiver))});
  return token;
}

void Log::removeReceiver(Token token) {
  std::lock_guard lock(mutex_);
  std::erase_if(receivers_, [token](const Entry& e) { return e.token == token; });
}

std::size_t Log::receiverCount() const {
  std::lock_guard lock(mutex_);
  return receivers_.size();
}

bool Log::stillRegistered(Token token) const {
  std::lock_guard lock(mutex_);
  return std::any_of(receivers_.begin(), receivers_.end(),
                     [token](const Entry& e) { return e.token == token; });
}

void Log::write(LogKind kind, std::string message, std::string stackTrace) {
  {
    // The inner scope must end before dispatchPending, which locks the same non-recursive mutex.
    std::lock_guard lock(mutex_);
    pending_.push_back({std::move(message), std::move(stackTrace), kind});
  }
  if (onMainThread()) dispatchPending();
}

void Log::dispatchPending() {
  if (!onMainThread() || dispatching_) return;  // a receiver that logs: its message follows
  dispatching_ = true;
  for (;;) {
    LogMessage m;
    std::vector<Entry> receivers;
    {
      std::lock_guard lock(mutex_);
      if (pending_.empty()) break;
      m = std::move(pending_.front());
      pending_.pop_front();
      // Copied for each message, so a receiver added during delivery first hears the next one.
      receivers = receivers_;
    }
    for (const Entry& e : receivers)
      if (stillRegistered(e.token)) (*e.receiver)(m);
  }
  dispatching_ = false;
}

std::string stackTextOf(const SourceLocation& where) {
  std::string_view file = where.file_name();
  // Drops the directories for either separator: "engine/core/Log.cpp" becomes "Log.cpp", and a
  // bare name stays as it is.
  if (auto slash = file.find_last_of("/\\"); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  std::string text = "at ";
  text += where.function_name();
  text += " (";
  text += file;
  text += ':';
  text += std::to_string(where.line());
  text += ')';
  return text;
}

void writeLog(Log* log, LogKind kind, std::string message, const SourceLocation& where) {
  if (log == nullptr) return;
  log->write(kind, std::move(message), stackTextOf(where));
}

}  // namespace eb
