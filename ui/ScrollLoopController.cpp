/*
 * Recycles a few cells over a long list of pages. SetData sets the page count and must come before
 * SetMap, because ShowPage ignores pages outside allData; after that OnScrolled moves the window
 * whenever the lowest visible page changes. A cell is either in cellsInUse or in the pool.
 */
#include "ui/ScrollLoopController.h"

#include <algorithm>
#include <cmath>

// Both fields are set before the cell fills itself, so an override can read them.
void ScrollCell::init(ScrollLoopController* owner, int index) {
    controller = owner;
    dataIndex = index;
    configureCellData();
}

// With 10 pages, page 5 gives 3 to 8, page 0 gives 0 to 3 and page 9 gives 7 to 9.
std::vector<int> ScrollLoopController::WindowPages(int page, int count) {
    std::vector<int> pages;
    for (int k = page - kBelow; k <= page + kAbove; ++k)
        if (k >= 0 && k < count) pages.push_back(k);
    return pages;
}

void ScrollLoopController::SetData(int count) {
    allData.clear();
    for (int i = 0; i < count; ++i) allData.push_back(i);
}

// Releasing first forces every shown page to be filled again, as ShowPage skips pages already in
// use.
void ScrollLoopController::SetMap(int page, int count) {
    index1 = preFirstVisibleIndex = firstVisibleIndex = page;
    for (int k = 0; k < count; ++k) ReleasePage(k);
    for (int k : WindowPages(page, count)) ShowPage(k);
}

int ScrollLoopController::FirstVisiblePage() const {
    if (!scrollRect || allData.empty()) return 0;
    // With y = -3000, a view height of 1280 and no offset, bottom is 2360; cells 1000 high then
    // give page 2. The clamp covers scrolling past either end.
    const float bottom = -scrollRect->y() - viewHeight / 2 - cellOffset.y;
    const int page = static_cast<int>(std::floor(bottom / CellSize.y));
    return std::clamp(page, 0, static_cast<int>(allData.size()) - 1);
}

void ScrollLoopController::OnScrolled() {
    firstVisibleIndex = FirstVisiblePage();
    if (firstVisibleIndex == preFirstVisibleIndex) return;
    preFirstVisibleIndex = firstVisibleIndex;
    UpdateContent(firstVisibleIndex);
}

void ScrollLoopController::UpdateContent(int page) {
    const std::vector<int> window = WindowPages(page, static_cast<int>(allData.size()));
    // Collected first, because ReleasePage erases from the map being walked. Releasing before
    // showing also lets entering pages reuse those cells.
    std::vector<int> leaving;
    for (const auto& [k, cell] : cellsInUse)
        if (std::find(window.begin(), window.end(), k) == window.end()) leaving.push_back(k);
    for (int k : leaving) ReleasePage(k);
    for (int k : window) ShowPage(k);
    index1 = page;
}

ScrollCell* ScrollLoopController::CellAt(int page) const {
    auto found = cellsInUse.find(page);
    return found == cellsInUse.end() ? nullptr : found->second;
}

void ScrollLoopController::ShowPage(int page) {
    if (page < 0 || page >= static_cast<int>(allData.size()) || cellsInUse.count(page)) return;
    if (localCellsPool.empty()) {
        if (!cellPrefab || !scrollRect || !scrollRect->content) return;
        // Caps the cells in use at six by default, the size of a full window.
        if (static_cast<int>(cellsInUse.size()) >= visibleCellsTotalCount) return;
        localCellsPool.push_back(cellPrefab(scrollRect->content.get()));
    }
    ScrollCell* cell = localCellsPool.front();
    localCellsPool.pop_front();
    cell->gameObject->localPosition = {cellOffset.x, cellOffset.y + CellSize.y * page, 0};
    cell->gameObject->SetActive(true);
    cellsInUse[page] = cell;
    cell->init(this, page);
}

void ScrollLoopController::ReleasePage(int page) {
    auto found = cellsInUse.find(page);
    if (found == cellsInUse.end()) return;
    found->second->gameObject->SetActive(false);
    localCellsPool.push_back(found->second);
    cellsInUse.erase(found);
}
