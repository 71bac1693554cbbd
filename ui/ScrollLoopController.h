#pragma once

#include <functional>
#include <list>
#include <map>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/ScrollView.h"

class ScrollLoopController;

// An entry of a recycling list: a page of the map. The list hands it a page index and asks it
// to fill itself.
class ScrollCell : public Behaviour {
  public:
    ScrollLoopController* controller = nullptr;
    int dataIndex = -1;

    void init(ScrollLoopController* owner, int index);
    virtual void configureCellData() {}
};

// A vertical list of many equal cells of which only a window around the shown one exists: cells
// leaving the window go back to a pool and come out again for the pages entering it. Cell k sits
// at cellOffset + (0, CellSize.y * k) in the scroll view's content.
class ScrollLoopController : public Behaviour {
  public:
    // The window: two cells below the lowest one on screen and three above it.
    static constexpr int kBelow = 2;
    static constexpr int kAbove = 3;

    Vector2 CellSize{50, 50};
    Vector2 cellOffset{0, 0};
    ScrollView* scrollRect = nullptr;
    // Makes a new cell under the content.
    std::function<ScrollCell*(GameObject* content)> cellPrefab;
    int visibleCellsTotalCount = kBelow + 1 + kAbove;
    // Height of the view: the lowest cell on screen is the one at its bottom edge.
    float viewHeight = 1280;
    int preFirstVisibleIndex = 0;
    int firstVisibleIndex = 0;
    std::vector<int> allData;
    std::list<ScrollCell*> localCellsPool;
    std::map<int, ScrollCell*> cellsInUse;
    // The cell around which the window was last built; -1 for none.
    int index1 = -1;

    // The cells of the window around `page` that exist among `count`: page - 2 to page + 3.
    static std::vector<int> WindowPages(int page, int count);

    void SetData(int count);
    // Builds the window around `page` afresh.
    void SetMap(int page, int count);
    // The lowest cell on screen at the content's current place.
    int FirstVisiblePage() const;
    // The view moved: when the lowest cell on screen changed, the window follows it.
    void OnScrolled();
    // Moves the window to `page`: cells outside it go back to the pool, the missing ones are
    // filled, so that scrolling back never shows an empty place.
    void UpdateContent(int page);
    // The cell showing `page`, or nullptr.
    ScrollCell* CellAt(int page) const;

  private:
    void ShowPage(int page);
    void ReleasePage(int page);
};
