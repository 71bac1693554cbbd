#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "ui/BasePanel.h"

// The children of the message panel that its logic works with.
struct MessagePanelDetail {
    Ref<GameObject> S_Title;
    Ref<GameObject> S_Message;
    Ref<GameObject> S_Items;
    Ref<GameObject> S_OkButton;
    Ref<GameObject> S_CancelButton;
    Ref<GameObject> S_CloseButton;
};

// Finds the message panel's children and hands over to InitUI.
class MessagePanelBase : public BasePanel {
  public:
    MessagePanelDetail detail;

    void Awake() override;
    void SetAllMemberValue();
    virtual void InitUI() {}
};

// What a message panel shows: one item of its row, and the whole.
struct MessagePanelItem {
    std::string icon;   // image path
    std::string count;  // shown on the item's badge; empty for none
};
struct MessagePanelContent {
    std::string title = "Notice";
    std::string message;
    std::vector<MessagePanelItem> items;
    std::string okText = "OK";
    std::string cancelText;  // empty: no second button
    std::function<void()> onOk;
    std::function<void()> onCancel;
};

// A notice on the panel stack (UIPanelType::Message): a title, a few lines, a row of items with
// counts, an OK button and an optional second button. What it shows is set before it opens.
class MessagePanel final : public MessagePanelBase {
  public:
    using Item = MessagePanelItem;
    using Content = MessagePanelContent;

    static inline MessagePanel* panel = nullptr;
    // What the next message panel shows.
    static inline Content content;

    // Sets the content and opens the panel.
    static void Show(Content next);

    ~MessagePanel() override;
    void InitUI() override;

    static GameObject* BuildTemplate(GameObject* parent);
    static constexpr float kBoardHeight = 560;

  private:
    void ShowItems();
    void OnS_OkButton();
    void OnS_CancelButton();
};
