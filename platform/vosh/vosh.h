#ifndef VOSH_H
#define VOSH_H

/*
    A stand-in for the platform's persistent publish/subscribe object service, Vosh, for builds
    and tests on hosts that do not have it. Objects are addressed by paths; each is a UTF-8 text
    that begins with the object's own name and lists its attributes, one a line:

        @settings
        hourFormat = 24
        language = "en_GB"

    The stand-in keeps its objects in the memory of the process, for as long as the process runs.
    Every publication, and every removal of an object that was there, notifies each subscriber of
    the path, whether or not the text changed; notifications are delivered one at a time, on the thread that published, before
    vosh_publish() or vosh_remove() returns. A notified subscriber may read and publish again.
    A null path addresses no object: nothing can be read, published or subscribed there.
*/

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*vosh_notify_fn)(void *context);

/* The object's text, to be released with vosh_free(), or NULL when nothing is published at the
   path. */
char *vosh_read(const char *path);
void vosh_free(char *text);

/* Creates or replaces the object at the path. */
void vosh_publish(const char *path, const char *text);
/* Removes the object at the path, if there is one. */
void vosh_remove(const char *path);

/* Calls notify(context) after each publication or removal at the path. Returns the subscription's
   id, a positive number, or 0 for a null path or function. */
int vosh_subscribe(const char *path, vosh_notify_fn notify, void *context);
/* Ends a subscription. Once it returns, its notify function is neither running on another thread
   nor called again. */
void vosh_unsubscribe(int subscription);

/* The number of live subscriptions to the path. */
int vosh_subscriber_count(const char *path);

#ifdef __cplusplus
}
#endif

#endif
