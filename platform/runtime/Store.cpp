/*
 * Settles a purchase before Purchase returns: the test store records the product ahead of calling
 * done, so the callback already finds it in the list.
 */
#include "platform/runtime/Store.h"

#include "platform/runtime/Log.h"

bool Store::IsAvailable() {
    return testStore;
}

void Store::Purchase(const std::string& productId, const std::function<void(bool)>& done) {
    if (!testStore) {
        Log::Write("store: no store on this device; " + productId + " not bought");
        if (done) done(false);
        return;
    }
    Log::Write("store: test store completes " + productId);
    purchased.push_back(productId);
    if (done) done(true);
}
