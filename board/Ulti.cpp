#include "board/Ulti.h"

std::vector<CandyObj*> Ulti::ListPlus(const std::vector<CandyObj*>& a,
                                      const std::vector<CandyObj*>& b, CandyObj* o) {
    std::vector<CandyObj*> joined(a.rbegin(), a.rend());
    joined.push_back(o);
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}
