#pragma once

#include <functional>
#include <string>
#include <vector>

// The stand-in of the in-app purchase service. The desktop has no store: a purchase fails at
// once and the game says so. The local test store (switched on by the game's settings) completes
// every purchase at once instead, so the grants can be tried; nothing is ever charged.
class Store {
  public:
    static inline bool testStore = false;

    static bool IsAvailable();
    // Buys the product; `done(true)` when the purchase completed.
    static void Purchase(const std::string& productId, const std::function<void(bool)>& done);

    // The products bought from the test store, oldest first.
    static inline std::vector<std::string> purchased;
};
