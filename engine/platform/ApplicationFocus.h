#pragma once
// Focus changes of the game's window (or app), delivered between frames to every component that
// implements the handler:
//
//   class House : public Component, public IApplicationFocusHandler {
//     void onApplicationFocus(bool hasFocus) override;
//   };
namespace eb {

class World;

class IApplicationFocusHandler {
 public:
  virtual ~IApplicationFocusHandler() = default;
  virtual void onApplicationFocus(bool hasFocus) = 0;
};

// Calls every active, enabled handler component of world in scene order. Handlers may create or
// destroy objects; components added by a handler hear only the next change.
void sendApplicationFocus(World& world, bool hasFocus);

}  // namespace eb
