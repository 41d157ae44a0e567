/*
 * Serves body reads as scheme answers. The handler refuses, in this order, a request without a
 * page, a method other than GET and an address that does not parse; the rest goes to the engine,
 * which checks page and token and answers through a callback. Refusals and pieces share the same
 * base headers, so the page can read error texts too.
 */
#include "services/http/body_scheme.hpp"

#include <string>
#include <string_view>
#include <utility>

#include <strings.h>

#include "services/http/body_address.hpp"

namespace deskhost {

namespace {

std::string origin_of(const scheme_request& request) {
    // Header names are compared without case and the first match wins; an empty result makes
    // answer_headers leave out the cross-origin permission.
    for (const auto& [name, value] : request.headers) {
        if (strcasecmp(name.c_str(), "origin") == 0) {
            return value;
        }
    }
    return {};
}

// Headers every answer carries. A page of another origin never gets the
// permission to read, even if it came by an address.
header_list answer_headers(const std::string& origin, std::string content_type) {
    header_list headers{{"Content-Type", std::move(content_type)}, {"Cache-Control", "no-store"}};
    if (!origin.empty()) {
        headers.emplace_back("Access-Control-Allow-Origin", origin);
        // Script cannot see a custom header on a cross-origin answer unless it is named here, and
        // this one tells the page when to stop reading.
        headers.emplace_back("Access-Control-Expose-Headers", "X-Http-Body-Done");
    }
    return headers;
}

scheme_response text_answer(int status, std::string status_text, const std::string& origin, std::string message) {
    return {status, std::move(status_text), answer_headers(origin, "text/plain; charset=utf-8"), std::move(message)};
}

scheme_response piece_answer(body_piece piece, const std::string& origin) {
    header_list headers = answer_headers(origin, "application/octet-stream");
    // The last piece may hold no bytes: an empty body is answered with 200, no content and "1".
    headers.emplace_back("X-Http-Body-Done", piece.done ? "1" : "0");
    return {200, "OK", std::move(headers), std::move(piece.bytes)};
}

}  // namespace

scheme_handler make_body_scheme_handler(std::shared_ptr<fetch_engine> engine) {
    return [engine = std::move(engine)](const scheme_request& request, const scheme_responder& responder) {
        // Without a page, nobody may read: no permission for any origin.
        std::string origin = request.page.empty() ? std::string() : origin_of(request);
        if (request.page.empty()) {
            return responder.respond(
                text_answer(403, "Forbidden", origin, "http: only the application's page reads bodies"));
        }
        if (request.method != "GET") {
            return responder.respond(text_answer(405, "Method Not Allowed", origin, "http: a body is read with GET"));
        }
        auto address = parse_body_url(request.uri);
        if (!address) {
            return responder.respond(text_answer(404, "Not Found", origin, "http: not a body address"));
        }
        // The engine only queues the read and answers from its own thread, so the callback owns
        // copies of the responder and origin and must not refer to `request`.
        engine->read_body_bytes(
            address->rid, request.page, std::move(address->token),
            [responder, origin = std::move(origin)](result<body_piece> piece) {
                if (!piece) {
                    // An unknown rid, another page and a wrong token all arrive as not_found;
                    // other errors, such as a second read while one is waiting, become 502.
                    const bool unknown = piece.error().category == error_category::not_found;
                    return responder.respond(unknown ? text_answer(404, "Not Found", origin, piece.error().message)
                                                     : text_answer(502, "Bad Gateway", origin, piece.error().message));
                }
                responder.respond(piece_answer(std::move(*piece), origin));
            });
    };
}

}  // namespace deskhost
