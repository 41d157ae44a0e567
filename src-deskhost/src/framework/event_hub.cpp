/*
 * Keeps the handler ids that listen for each event, by window, and passes emitted events to a
 * delivery function set from outside. One mutex guards the listeners, the observers and the
 * delivery function. Callbacks are copied under the lock and called after it is released, so they
 * may call back into the hub without deadlock.
 */
#include "framework/event_hub.hpp"

#include <utility>
#include <vector>

namespace deskhost {

void event_hub::set_delivery(delivery deliver) {
    std::lock_guard lock(m_mutex);
    m_deliver = std::move(deliver);
}

void event_hub::listen(std::string_view window, std::string_view event, std::int64_t handler) {
    std::lock_guard lock(m_mutex);
    // Missing levels of the map are created here. The ids form a set, so registering the same one
    // twice has no further effect.
    m_listeners[std::string(window)][std::string(event)].insert(handler);
}

void event_hub::unlisten(std::string_view window, std::string_view event, std::int64_t handler) {
    std::lock_guard lock(m_mutex);
    auto win = m_listeners.find(window);
    if (win == m_listeners.end()) {
        return;
    }
    auto ev = win->second.find(event);
    if (ev == win->second.end()) {
        return;
    }
    ev->second.erase(handler);
    // Drops an event once its last handler is gone; the window's own entry stays until `end_page`.
    if (ev->second.empty()) {
        win->second.erase(ev);
    }
}

void event_hub::end_page(std::string_view window) {
    std::vector<page_end_observer> observers;
    {
        std::lock_guard lock(m_mutex);
        if (auto win = m_listeners.find(window); win != m_listeners.end()) {
            m_listeners.erase(win);
        }
        // The copy fixes who is told: an observer added during the calls below first hears of the
        // next page end.
        observers = m_page_end_observers;
    }
    // Told outside the lock: an observer may use the hub.
    const std::string label(window);
    for (const auto& observer : observers) {
        observer(label);
    }
}

// Observers are not removed again, so whatever one captures must stay valid while pages can end.
void event_hub::on_page_ended(page_end_observer observer) {
    std::lock_guard lock(m_mutex);
    m_page_end_observers.push_back(std::move(observer));
}

std::size_t event_hub::emit(std::string_view event, const nlohmann::json& payload) {
    // An empty window name means all windows here, which is why `emit_to` turns an empty name
    // away.
    return deliver_matching({}, event, payload);
}

std::size_t event_hub::emit_to(std::string_view window, std::string_view event, const nlohmann::json& payload) {
    if (window.empty()) {
        return 0;
    }
    return deliver_matching(window, event, payload);
}

std::size_t event_hub::deliver_matching(std::string_view only_window, std::string_view event,
                                        const nlohmann::json& payload) {
    // Collect under the lock, deliver outside it: a delivery may run page code
    // that subscribes again.
    std::vector<std::pair<std::string, std::set<std::int64_t>>> targets;
    delivery deliver;
    {
        std::lock_guard lock(m_mutex);
        deliver = m_deliver;
        for (const auto& [window, events] : m_listeners) {
            if (!only_window.empty() && window != only_window) {
                continue;
            }
            if (auto ev = events.find(event); ev != events.end() && !ev->second.empty()) {
                // Copies the handler ids, so one removed after the lock is released can still be
                // in this delivery.
                targets.emplace_back(window, ev->second);
            }
        }
    }
    if (!deliver) {
        return 0;
    }
    for (const auto& [window, handlers] : targets) {
        deliver(window, std::string(event), payload, handlers);
    }
    // Counts windows, not handlers: two windows with three handlers each give 2.
    return targets.size();
}

}  // namespace deskhost
