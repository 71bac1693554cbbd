#pragma once

#include <vector>

class CandyObj;

// Small helpers of the board rules.
class Ulti {
  public:
    // a reversed, then o, then b; repeats are kept.
    static std::vector<CandyObj*> ListPlus(const std::vector<CandyObj*>& a,
                                           const std::vector<CandyObj*>& b, CandyObj* o);
};
