#include "services/http/http_service.hpp"

#include <memory>
#include <string>
#include <utility>

#include "framework/invoke_args.hpp"
#include "services/common/service_reply.hpp"
#include "services/http/body_scheme.hpp"

namespace deskhost {

namespace {

// Registers `command` taking {rid} and handing it to `act`.
template <typename Act>
void add_on_request(invoke_router& router, const char* command, Act act) {
    router.add(command, [act](const invoke_call& call, const invoke_responder& responder) {
        invoke_args args(call);
        auto rid = args.integer("rid");
        if (!rid) {
            return answer(responder, fail(rid.error()));
        }
        if (*rid <= 0) {
            return answer(responder, fail(args.argument_error("rid", "expected a request id")));
        }
        act(static_cast<std::uint64_t>(*rid), responder);
    });
}

}  // namespace

scheme_handler register_http_service(invoke_router& router, host_runtime& runtime, http_service_config config) {
    auto engine = std::make_shared<fetch_engine>(std::move(config.session), config.scope, config.limits);
    // A page that ends takes its requests with it: an event stream it left
    // open would otherwise stay open at the server, its transfer held for good.
    runtime.events.on_page_ended([weak = std::weak_ptr<fetch_engine>(engine)](const std::string& window) {
        if (auto alive = weak.lock()) {
            alive->cancel_page(window);
        }
    });
    router.add("plugin:http|fetch",
               [engine, scope = std::move(config.scope)](const invoke_call& call, const invoke_responder& responder) {
                   invoke_args args(call);
                   auto client_config = args.object("clientConfig");
                   if (!client_config) {
                       return answer(responder, fail(client_config.error()));
                   }
                   // Parsed and checked here, on the calling thread, so a refused URL
                   // never reaches the network thread.
                   auto request = parse_fetch_request(*client_config, scope);
                   if (!request) {
                       return answer(responder, fail(request.error()));
                   }
                   auto id = engine->start(call.window, std::move(*request));
                   if (!id) {
                       return answer(responder, fail(id.error()));
                   }
                   responder.resolve(*id);
               });
    add_on_request(router, "plugin:http|fetch_send",
                   [engine](std::uint64_t rid, const invoke_responder& responder) { engine->send(rid, responder); });
    add_on_request(
        router, "plugin:http|fetch_read_body",
        [engine](std::uint64_t rid, const invoke_responder& responder) { engine->read_body(rid, responder); });
    auto cancel = [engine](std::uint64_t rid, const invoke_responder& responder) { engine->cancel(rid, responder); };
    add_on_request(router, "plugin:http|fetch_cancel", cancel);
    add_on_request(router, "plugin:http|fetch_cancel_body", cancel);
    return make_body_scheme_handler(engine);
}

}  // namespace deskhost
