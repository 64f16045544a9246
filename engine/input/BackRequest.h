#pragma once
// The player's request to go back (Esc on a desktop, the back key of a phone), delivered between
// frames to the components that implement the handler, in scene order, until one takes it:
//
//   class PanelStack : public Component, public IBackHandler {
//     bool onBack() override;  // true: handled, no later handler hears it
//   };
namespace eb {

class World;

class IBackHandler {
 public:
  virtual ~IBackHandler() = default;
  virtual bool onBack() = 0;
};

// Offers the request to every active, enabled handler component of world until one returns true;
// returns whether one did.
bool sendBack(World& world);

}  // namespace eb
