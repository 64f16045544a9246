#pragma once
// The lower menu and move mode as the screen's controls switch them. The lower menu is an
// animator with the states "Closed" and "Opened"; one in a transition is left alone. Opening it
// shows the first estate row the player can afford; closing it moves a tutorial hint that would
// point into the closed menu. Move mode is DragHandle's switch, shown by its own panel; it does
// not come on while a sold estate waits for its slot. GameManager owns one and forwards its
// rules' entry points (LowerMenu, EnableLowerMenu, ActiveMoveMode) here with the scene's parts.
namespace eb {

class Animator;
class GameObject;

class MenuToggle {
 public:
  // The menu's open control: opens from "Closed" only, and the tutorial's step 1 follows.
  void openFromControl(Animator* menu);
  // Opens from "Closed" or closes from "Opened".
  void setOpen(Animator* menu, bool open);
  // Move mode on or off; on, it closes the lower menu. moveUI is shown exactly while it is on.
  void toggleMoveMode(Animator* menu, GameObject* moveUI);
};

}  // namespace eb
