#pragma once

class GameObject;

// The input and alpha of a panel as a whole. Input reaches the buttons under the group's root:
// a group that does not take input leaves every button in it idle.
struct CanvasGroup {
    float alpha = 1;
    bool interactable = true;

    // Sets whether the buttons under root take clicks.
    void SetInteractable(GameObject* root, bool on);
};
