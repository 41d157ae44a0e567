#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace deskhost {

using header_list = std::vector<std::pair<std::string, std::string>>;

// A request to a custom URI scheme, as plain values.
struct scheme_request {
    std::string uri;
    std::string method;
    header_list headers;
    std::string body;
    // The label of the window whose application page sent the request from
    // its own origin; empty for anything else (another document or origin in
    // the view, a request without an origin). The platform fills it in.
    std::string page;
};

// A complete answer. Headers are sent in the order given and replace every
// header the engine would add, so `Content-Type` must be among them.
struct scheme_response {
    int status = 200;
    std::string status_text = "OK";
    header_list headers;
    std::string body;
};

// Answers one scheme request exactly once. Safe to copy and to use from any
// thread: the platform layer moves the answer onto the main loop. A request
// that is dropped without an answer is answered by the platform with an error
// when the last copy goes away, so the page never waits forever.
class scheme_responder {
public:
    using sink = std::function<void(scheme_response)>;

    explicit scheme_responder(sink deliver);

    void respond(scheme_response response) const;
    [[nodiscard]] bool answered() const;

private:
    struct state;
    std::shared_ptr<state> m_state;
};

using scheme_handler = std::function<void(const scheme_request&, const scheme_responder&)>;

}  // namespace deskhost
