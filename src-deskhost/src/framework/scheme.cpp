/*
 * Passes one response per scheme request to a sink; copies of a responder share one state, and the
 * first answer wins.
 */
#include "framework/scheme.hpp"

#include <atomic>

namespace deskhost {

struct scheme_responder::state {
    sink deliver;
    std::atomic<bool> answered{false};

    state() = default;
    // A copied state would have its own flag and destructor, and could answer the same request
    // twice.
    state(const state&) = delete;
    state& operator=(const state&) = delete;
    state(state&&) = delete;
    state& operator=(state&&) = delete;

    ~state() {
        // Calling an empty sink would throw, and an exception leaving a destructor ends the
        // process, hence the second test.
        if (!answered.load() && deliver) {
            deliver(scheme_response{500,
                                    "Internal Server Error",
                                    {{"Content-Type", "text/plain; charset=utf-8"}},
                                    "request dropped without an answer"});
        }
    }
};

scheme_responder::scheme_responder(sink deliver) : m_state(std::make_shared<state>()) {
    m_state->deliver = std::move(deliver);
}

void scheme_responder::respond(scheme_response response) const {
    if (!m_state->answered.exchange(true)) {
        m_state->deliver(std::move(response));
    }
}

bool scheme_responder::answered() const {
    return m_state->answered.load();
}

}  // namespace deskhost
