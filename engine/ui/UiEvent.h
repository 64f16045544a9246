#pragma once
// A list of handlers run in the order they were added: a button's onClick, a toggle's
// onValueChanged. Handlers are runtime state: they are not fields, so template copies and
// loaded scenes start with none.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace eb {

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  UiEvent() = default;
  // Copies start empty: handlers capture the object they were installed for.
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) { return *this; }

  void addListener(Handler h) {
    if (h) handlers_.push_back(std::move(h));
  }
  void removeAllListeners() { handlers_.clear(); }
  // The usual way to wire a control: it ends with exactly this one handler.
  void setListener(Handler h) {
    removeAllListeners();
    addListener(std::move(h));
  }
  std::size_t listenerCount() const { return handlers_.size(); }

  // Runs a snapshot, so a handler may replace the handlers (or add some) safely.
  void invoke(Args... args) const {
    auto snapshot = handlers_;
    for (auto& h : snapshot) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace eb
