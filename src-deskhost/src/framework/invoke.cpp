/*
 * Passes at most one answer per call to the sink, using an atomic flag shared by all copies of a
 * responder.
 */
#include "framework/invoke.hpp"

#include <atomic>
#include <utility>

namespace deskhost {

struct invoke_responder::state {
    sink deliver;
    std::atomic<bool> answered{false};
};

invoke_responder::invoke_responder(sink deliver) : m_state(std::make_shared<state>()) {
    m_state->deliver = std::move(deliver);
}

void invoke_responder::resolve(json value) const {
    // exchange returns the previous value, so of two racing answers just one sees false and
    // reaches the sink.
    if (!m_state->answered.exchange(true)) {
        m_state->deliver(true, std::move(value));
    }
}

void invoke_responder::reject(json error) const {
    if (!m_state->answered.exchange(true)) {
        m_state->deliver(false, std::move(error));
    }
}

bool invoke_responder::answered() const {
    return m_state->answered.load();
}

}  // namespace deskhost
