#pragma once
// The reward dialog through which every coin gift is collected: the level-up bonus, coins earned
// while away, achievement rewards. The player collects the amount, or three times it after a
// rewarded advert; closing collects too. Gifts are grants: they fill no level bar and do not
// move the last-earning time.
//
// One gift on screen at a time: a gift opened while another is still to be collected waits its
// turn (in the order they came) and is shown as soon as the one before it is paid, with its own
// title, amount, triple offer and after-close action. Each gift pays at most once, however often
// its buttons are pressed while the closing animation runs or a late advert reward arrives.
//
// The gifts not yet collected (the one on screen and those waiting) are saved under
// "rewardGifts" whenever they change, so closing the game loses none: the next start shows them
// again, oldest first, before any gift of its own. A saved level-up bonus reports its level to
// the achievements once collected, as it would have; other after-close actions are not saved
// (no other gift has one). A saved list that cannot be read is kept under a backup key.
//
// Gifts also wait, in the same order, while the rating prompt is on screen and during a streak
// of taps on the estates (until the taps pause kTapPause seconds): one dialog at a time, and a
// tap streak is not interrupted.
#include "engine/scene/Component.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eb {

class DialogController : public Component {
  EB_COMPONENT(DialogController)
 public:
  static DialogController* Instance;

  Animator* animator = nullptr;  // receives the triggers "Open" and "Close"
  Text* Title = nullptr;
  Text* TotalCoins = nullptr;
  Button* Collect = nullptr;
  Button* CollectX3 = nullptr;
  std::vector<Button*> closeDialog;
  GameObject* AD_panel = nullptr;  // the advert offer panel, carrying an AdPanel

  void fields(FieldSink& f) override {
    f("animator", animator)("Title", Title)("TotalCoins", TotalCoins)("Collect", Collect)(
        "CollectX3", CollectX3)("closeDialog", closeDialog)("AD_panel", AD_panel);
  }

  static constexpr const char* kGiftsKey = "rewardGifts";

  // totalcoins is a decimal amount; actionAfterClose may be empty. reachedLevel: for a level-up
  // bonus, the level its action reports, so that a saved gift can do the same after a restart.
  void OpenDialog(const std::string& title, const std::string& totalcoins,
                  std::function<void()> actionAfterClose, std::int32_t reachedLevel = 0);
  void CloseDialog();
  // Gifts opened while another was on screen, not shown yet.
  std::size_t waitingGifts() const { return waiting_.size(); }
  // A gift is shown, waits, or the dialog is still opening or closing.
  bool onScreen() const;
  // The gift on screen was saved by an earlier run: what it was for (how long the player was
  // away then) is not known any more.
  bool showsSavedGift() const { return opening_ && opening_->saved; }

  static constexpr double kTapPause = 1.5;

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  // What one opening's handlers work on. Handlers hold it weakly: once the opening is replaced
  // (or the dialog destroyed) a late tap or advert reward finds nothing to pay.
  struct Opening {
    DialogController* owner = nullptr;
    std::string title;
    std::int32_t reachedLevel = 0;
    std::string amount;
    std::function<void()> afterClose;
    bool paid = false;
    bool saved = false;  // restored from an earlier run
  };

  static void collect(const std::weak_ptr<Opening>& weak);
  static void offerTriple(const std::weak_ptr<Opening>& weak);
  static void askForAdvert(const std::weak_ptr<Opening>& weak);
  static void payTriple(const std::weak_ptr<Opening>& weak);
  // Pays the opening once, closes the dialog, then runs the after-close action.
  void pay(Opening& opening, const std::string& amount);

  struct Gift {
    std::string title;
    std::string amount;
    std::function<void()> afterClose;
    std::int32_t reachedLevel = 0;
    bool saved = false;  // restored from an earlier run
  };
  void show(Gift gift);
  // Reads the saved gifts once, before this run opens or saves any.
  void restoreGifts();
  void saveGifts();
  // A restored level-up bonus's action: its level to the achievements a second after.
  std::function<void()> reportLevelLater(std::int32_t level);
  // A gift is on screen and not paid yet, or one is being paid (its after-close action runs).
  bool busy() const { return paying_ || (opening_ && !opening_->paid); }
  // Something else has the player's attention: the next gift waits.
  bool held() const;
  void showNext();

  std::shared_ptr<Opening> opening_;
  std::deque<Gift> waiting_;
  bool paying_ = false;
  bool restored_ = false;
};

}  // namespace eb
