#pragma once

// The panel stack. No panel opens during play yet, so the stack is always empty.
class UI {
  public:
    // Number of panels on the stack.
    static int GetUICount() { return 0; }
};
