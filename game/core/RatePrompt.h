#pragma once
// The rating prompt: an animator with the states "Closed" and "Opened". It falls due at every
// fifth level until the player has rated the game ("rated" in the save), and opens once no
// dialog, advert offer or advert is on screen and kAfterInterstitial game seconds have passed
// since an interstitial. Its rate control hands the store page to the system; only a page that
// was handed over counts as rated. GameManager owns one and forwards its rules' entry points here.
#include <cstdint>

namespace eb {

class Animator;
class GameObject;
class Log;
class PreferenceStore;
class UrlOpener;

class RatePrompt {
 public:
  static constexpr double kAfterInterstitial = 60.0;

  // A level was reached: due at every fifth one while the game is not rated and has a prompt.
  void levelReached(std::int32_t level, PreferenceStore* store, const Animator* prompt);
  bool due() const { return pending_; }
  // Opens a due prompt once the screen is clear of what it must not cover (adPanel among it).
  void update(Animator* prompt, const GameObject* adPanel);
  // The prompt is opening, open or closing.
  static bool onScreen(const Animator* prompt);
  // The store page, "rated" once it opened, and the prompt closes either way.
  void rate(Animator* prompt, UrlOpener* urls, PreferenceStore* store, Log* log);

 private:
  bool pending_ = false;
  static bool screenClear(const Animator* prompt, const GameObject* adPanel);
};

}  // namespace eb
