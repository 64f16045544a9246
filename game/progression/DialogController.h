#pragma once
// The reward dialog through which every coin gift is collected. OpenDialog shows the title and
// the amount; collecting (as a grant), the triple collection and the open/close animation
// arrive with the reward dialog feature.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace eb {

class DialogController : public Component {
  EB_COMPONENT(DialogController)
 public:
  static DialogController* Instance;

  Text* Title = nullptr;
  Text* TotalCoins = nullptr;
  Button* Collect = nullptr;
  Button* CollectX3 = nullptr;
  std::vector<Button*> closeDialog;
  GameObject* AD_panel = nullptr;

  void fields(FieldSink& f) override {
    f("Title", Title)("TotalCoins", TotalCoins)("Collect", Collect)("CollectX3", CollectX3)
     ("closeDialog", closeDialog)("AD_panel", AD_panel);
  }

  void OpenDialog(const std::string& title, const std::string& totalcoins,
                  std::function<void()> actionAfterClose);
  void CloseDialog();

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  std::string amount_;
  std::function<void()> afterClose_;
};

}  // namespace eb
