#pragma once
// The on-screen card of the desktop's promo adverts. It sits on a full-screen object above
// everything else; each frame it runs the advert's countdown on real time (an interstitial
// stops the game clock) and shows the card, the seconds left and, once allowed, a close button.
// The card catches every tap, so nothing below reacts while an advert is on screen.
// With another advert service it does nothing.
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <vector>

namespace eb {

class PromoAdService;

class PromoAdOverlay : public Component {
  EB_COMPONENT(PromoAdOverlay)
 public:
  GameObject* card = nullptr;         // full-screen; active only while an advert shows
  Image* picture = nullptr;           // shows one of `cards`, in turn
  Text* countdown = nullptr;          // whole seconds left; empty once the countdown ended
  GameObject* closeButton = nullptr;  // carries the Button; active while the advert may be closed
  GameObject* banner = nullptr;       // optional bottom banner, active while one is shown
  std::vector<Sprite> cards;

  void fields(FieldSink& f) override {
    f("card", card)("picture", picture)("countdown", countdown)("closeButton", closeButton)("banner", banner)(
        "cards", cards);
  }

  // What the close button does: tells the service the player closed the advert.
  void closePressed();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  PromoAdService* service_ = nullptr;
  std::uint64_t shownSequence_ = 0;
};

}  // namespace eb
