/*
 * Forwards a component's requests to its world: enabling, routines, timers, settles and log
 * messages. The component passes itself as the owner of its routines and timers, so they can be
 * ended together. World access goes through the object, so each call first makes sure there is
 * one.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/TimerQueue.h"

#include <utility>

namespace eb {

// Setting the same value again tells the world nothing. On no object only the flag changes;
// otherwise it is already new when syncComponent() runs.
void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_ != nullptr) {
    object_->world().walkChanged(*object_);
    object_->world().syncComponent(*this);
  }
}

// The null test comes first, so startRoutine() and startTimer() can use world() once this is true.
bool Component::isActiveAndEnabled() const {
  return object_ != nullptr && enabled_ && object_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!isActiveAndEnabled()) return {};
  // Set before start(), which runs the routine up to its first wait: code in that stretch already
  // sees the flag.
  startedRoutines_ = true;
  return world().routines().start(std::move(routine), this);
}

void Component::stopRoutine(RoutineHandle& handle) {
  handle.stop();
  handle = {};
}

void Component::stopAllRoutines() {
  if (object_ != nullptr) world().routines().stopAll(this);
}

void Component::startTimer(const std::string& name, float delay, std::function<void()> action, float repeat) {
  if (!isActiveAndEnabled()) return;
  world().timers().start(this, name, delay, std::move(action), repeat);
}

// Needs only an object, so a disabled component can still cancel.
void Component::cancelTimer(const std::string& name) {
  if (object_ != nullptr) world().timers().cancel(this, name);
}

void Component::cancelAllTimers() {
  if (object_ != nullptr) world().timers().cancelAll(this);
}

bool Component::isTimerRunning(const std::string& name) const {
  return object_ != nullptr && world().timers().isRunning(this, name);
}

// settleAsked_ keeps the component in the list at most once. Being disabled does not stop it from
// asking.
void Component::requestSettle() {
  if (object_ == nullptr || settleAsked_ || destroyNotified_ || object_->isDestroyed()) return;
  settleAsked_ = true;
  world().settles_.push_back(this);
}

// On no object the message is dropped. where is passed on so the log names the caller's place, not
// this one.
void Component::debugLog(std::string message, const SourceLocation& where) const {
  if (object_ != nullptr) writeLog(world().services().log, LogKind::Log, std::move(message), where);
}

void Component::debugWarning(std::string message, const SourceLocation& where) const {
  if (object_ != nullptr) writeLog(world().services().log, LogKind::Warning, std::move(message), where);
}

void Component::debugError(std::string message, const SourceLocation& where) const {
  if (object_ != nullptr) writeLog(world().services().log, LogKind::Error, std::move(message), where);
}

}  // namespace eb
