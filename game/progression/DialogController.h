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
#include "engine/scene/Component.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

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

  // totalcoins is a decimal amount; actionAfterClose may be empty.
  void OpenDialog(const std::string& title, const std::string& totalcoins,
                  std::function<void()> actionAfterClose);
  void CloseDialog();
  // Gifts opened while another was on screen, not shown yet.
  std::size_t waitingGifts() const { return waiting_.size(); }

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  // What one opening's handlers work on. Handlers hold it weakly: once the opening is replaced
  // (or the dialog destroyed) a late tap or advert reward finds nothing to pay.
  struct Opening {
    DialogController* owner = nullptr;
    std::string amount;
    std::function<void()> afterClose;
    bool paid = false;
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
  };
  void show(Gift gift);
  // A gift is on screen and not paid yet, or one is being paid (its after-close action runs).
  bool busy() const { return paying_ || (opening_ && !opening_->paid); }

  std::shared_ptr<Opening> opening_;
  std::deque<Gift> waiting_;
  bool paying_ = false;
};

}  // namespace eb
