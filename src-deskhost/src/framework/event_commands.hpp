#pragma once

#include "framework/event_hub.hpp"
#include "framework/invoke_router.hpp"

namespace deskhost {

// "plugin:event|listen" {event, handler} → handler, "unlisten" {event, eventId},
// "emit" {event, payload?}, "emit_to" {target, event, payload?}. Handler ids
// belong to the page bridge, which keeps the callbacks.
void register_event_commands(invoke_router& router, event_hub& events);

}  // namespace deskhost
