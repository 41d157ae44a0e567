#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace deskhost {

using json = nlohmann::json;

// One call from a page: `invoke(command, args)`. `window` is the label of the
// window whose page sent it; grants are checked against it.
struct invoke_call {
    std::string window;
    std::string command;
    json args = json::object();
};

// The answer to one call. Exactly one of resolve/reject takes effect; later
// calls are ignored. Copies share the same answer slot, so a handler may pass
// the responder to another thread. The sink it wraps is responsible for getting
// the answer onto the main thread.
class invoke_responder {
public:
    using sink = std::function<void(bool ok, json value)>;

    explicit invoke_responder(sink deliver);

    void resolve(json value = nullptr) const;
    void reject(json error) const;
    [[nodiscard]] bool answered() const;

private:
    struct state;
    std::shared_ptr<state> m_state;
};

using invoke_handler = std::function<void(const invoke_call&, const invoke_responder&)>;

}  // namespace deskhost
