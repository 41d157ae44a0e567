/*
 * Queues each posted task as a one-shot idle source on GLib's default main context, with the
 * source owning a heap copy of the task.
 */
#include "platform/linux/main_loop_dispatcher.hpp"

#include <glib.h>

#include <exception>
#include <string>

#include "support/host_log.hpp"

namespace deskhost::gtk {

namespace {

gboolean run_task(gpointer data) {
    auto* task = static_cast<std::function<void()>*>(data);
    // A std::exception is logged here, as it must not unwind through GLib's C frames.
    try {
        (*task)();
    } catch (const std::exception& ex) {
        write_host_log(log_stream::err, std::string("main loop task threw: ") + ex.what() + "\n");
    }
    return G_SOURCE_REMOVE;
}

// GLib calls this when the source goes away, whether or not the task ran.
void destroy_task(gpointer data) {
    delete static_cast<std::function<void()>*>(data);
}

}  // namespace

void main_loop_dispatcher::post(std::function<void()> task) {
    // g_idle_add_full is thread-safe and attaches to the default context.
    g_idle_add_full(G_PRIORITY_DEFAULT, run_task, new std::function<void()>(std::move(task)), destroy_task);
}

}  // namespace deskhost::gtk
