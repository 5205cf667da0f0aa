#include "vosh.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Subscription
{
    int id;
    std::string path;
    vosh_notify_fn notify;
    void *context;
};

struct Registry
{
    // Recursive, because subscribers read and publish from within their notifications; held while
    // notifying, so that vosh_unsubscribe() cannot return while a notification is running.
    std::recursive_mutex mutex;
    std::map<std::string, std::string> objects;
    std::vector<Subscription> subscriptions;
    int lastId = 0;
};

// Constructed by the first call, so it outlives every subscriber that was created after it and
// unsubscribes in its destructor at exit.
Registry &registry()
{
    static Registry instance;
    return instance;
}

void notifyPath(Registry &r, const std::string &path)
{
    // A notified subscriber may subscribe or unsubscribe; walk a snapshot and skip the ones that
    // have gone meanwhile.
    const std::vector<Subscription> snapshot = r.subscriptions;
    for (const Subscription &subscription : snapshot) {
        if (subscription.path != path)
            continue;
        bool alive = false;
        for (const Subscription &current : r.subscriptions)
            alive = alive || current.id == subscription.id;
        if (alive)
            subscription.notify(subscription.context);
    }
}

} // namespace

extern "C" {

char *vosh_read(const char *path)
{
    if (!path)
        return nullptr;
    Registry &r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    const auto found = r.objects.find(path);
    if (found == r.objects.end())
        return nullptr;
    char *text = static_cast<char *>(std::malloc(found->second.size() + 1));
    if (text)
        std::memcpy(text, found->second.c_str(), found->second.size() + 1);
    return text;
}

void vosh_free(char *text)
{
    std::free(text);
}

void vosh_publish(const char *path, const char *text)
{
    if (!path || !text)
        return;
    Registry &r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    r.objects[path] = text;
    notifyPath(r, path);
}

void vosh_remove(const char *path)
{
    if (!path)
        return;
    Registry &r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    if (r.objects.erase(path) > 0)
        notifyPath(r, path);
}

int vosh_subscribe(const char *path, vosh_notify_fn notify, void *context)
{
    if (!path || !notify)
        return 0;
    Registry &r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    r.subscriptions.push_back(Subscription{++r.lastId, path, notify, context});
    return r.lastId;
}

void vosh_unsubscribe(int subscription)
{
    Registry &r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    for (auto it = r.subscriptions.begin(); it != r.subscriptions.end(); ++it) {
        if (it->id == subscription) {
            r.subscriptions.erase(it);
            return;
        }
    }
}

int vosh_subscriber_count(const char *path)
{
    if (!path)
        return 0;
    Registry &r = registry();
    std::lock_guard<std::recursive_mutex> lock(r.mutex);
    int count = 0;
    for (const Subscription &subscription : r.subscriptions)
        count += subscription.path == path ? 1 : 0;
    return count;
}

} // extern "C"
