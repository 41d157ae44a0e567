/*
 * Connects the page's event commands to the event hub. Each command reads and checks its
 * arguments, rejects the call with the first error found, and otherwise acts on the hub and
 * resolves. The handlers keep a reference to the hub, so it must live as long as the router can
 * call them.
 */
#include "framework/event_commands.hpp"

#include "framework/invoke_args.hpp"

namespace deskhost {

namespace {

// Event names reach JavaScript and logs; keep them to a safe alphabet.
bool is_valid_event_name(const std::string& name) {
    if (name.empty() || name.size() > 256) {
        return false;
    }
    for (char c : name) {
        // Compares against ASCII ranges, so the result does not depend on the locale and each byte
        // of a non-ASCII character is refused.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '/' || c == ':' || c == '_' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

result<std::string> event_name(const invoke_args& args) {
    auto name = args.string("event");
    if (!name) {
        return fail(name.error());
    }
    if (!is_valid_event_name(*name)) {
        return fail(args.argument_error("event", "event names may only hold letters, digits, '-', '/', ':', '_', '.'"));
    }
    return name;
}

}  // namespace

void register_event_commands(invoke_router& router, event_hub& events) {
    router.add("plugin:event|listen", [&events](const invoke_call& call, const invoke_responder& responder) {
        invoke_args args(call);
        auto name = event_name(args);
        auto handler = args.integer("handler");
        if (!name || !handler) {
            // Both arguments have been read by now; if both are bad, the error about the name is
            // the one reported.
            responder.reject(!name ? name.error().message : handler.error().message);
            return;
        }
        // Stored under the calling window, so equal handler ids from different windows do not
        // collide.
        events.listen(call.window, *name, *handler);
        responder.resolve(*handler);
    });
    router.add("plugin:event|unlisten", [&events](const invoke_call& call, const invoke_responder& responder) {
        invoke_args args(call);
        auto name = event_name(args);
        // The "eventId" is the handler id that `listen` resolved with.
        auto handler = args.integer("eventId");
        if (!name || !handler) {
            responder.reject(!name ? name.error().message : handler.error().message);
            return;
        }
        events.unlisten(call.window, *name, *handler);
        responder.resolve(nullptr);
    });
    router.add("plugin:event|emit", [&events](const invoke_call& call, const invoke_responder& responder) {
        invoke_args args(call);
        auto name = event_name(args);
        if (!name) {
            responder.reject(name.error().message);
            return;
        }
        // `value` throws on JSON that is not an object, hence the check first. A missing payload
        // is sent as null.
        const json payload = call.args.is_object() ? call.args.value("payload", json(nullptr)) : json(nullptr);
        // Goes to every window listening for the event, including the caller's own if it listens.
        events.emit(*name, payload);
        responder.resolve(nullptr);
    });
    router.add("plugin:event|emit_to", [&events](const invoke_call& call, const invoke_responder& responder) {
        invoke_args args(call);
        auto name = event_name(args);
        auto target = args.string("target");
        if (!name || !target) {
            responder.reject(!name ? name.error().message : target.error().message);
            return;
        }
        const json payload = call.args.is_object() ? call.args.value("payload", json(nullptr)) : json(nullptr);
        // The number of windows reached is ignored, so the call also resolves when the target has
        // no listener. An empty target reaches nobody.
        events.emit_to(*target, *name, payload);
        responder.resolve(nullptr);
    });
}

}  // namespace deskhost
