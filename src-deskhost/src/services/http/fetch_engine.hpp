#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/invoke.hpp"
#include "net/allow_list.hpp"
#include "net/curl_handles.hpp"
#include "net/net_session.hpp"
#include "services/http/fetch_request.hpp"
#include "support/error.hpp"

namespace deskhost {

struct fetch_engine_limits {
    std::size_t max_open_requests = 256;  // started and not yet read to the end or cancelled
    std::size_t chunk_bytes = 1u << 20;   // the most one body read answers
    std::size_t buffer_bytes = 4u << 20;  // unread body beyond this pauses the transfer
    // A waiting read is answered once this much has arrived, or `gather_time`
    // after the first byte, whichever comes first: fewer, larger answers over
    // the invoke channel, while a trickle (server-sent events) still arrives
    // within a few milliseconds.
    std::size_t gather_bytes = 256u << 10;
    std::chrono::milliseconds gather_time{4};
    // A transfer that receives and sends nothing for this long fails: a
    // server that accepted and went silent does not hold a request (and the
    // page's caller) for ever. Progress of any size restarts the clock, so a
    // long download or an event stream with keep-alives is never cut, and a
    // transfer paused because the page reads slowly is not judged at all.
    // A caller that wants a bound on the whole request sets `timeout`.
    std::chrono::seconds stall_time{120};
};

// One piece of a response body: what arrived since the last read, and whether
// it is the last.
struct body_piece {
    std::string bytes;
    bool done = false;
};
// Takes the answer to one body read, on the network thread: a piece, or the
// request's failure (or its cancellation).
using body_reader = std::function<void(result<body_piece>)>;

// Runs the HTTP service's requests on one network thread that drives
// libcurl's multi interface: many transfers at once, bodies buffered in
// bounded amounts (a transfer whose reader falls behind is paused, not
// buffered without end), redirects followed one checked step at a time.
// Every method may be called from any thread; the work happens on the
// network thread, which answers the responders.
class fetch_engine {
public:
    fetch_engine(std::shared_ptr<const net::net_session> session, net::allow_list scope,
                 fetch_engine_limits limits = {});
    ~fetch_engine();

    fetch_engine(const fetch_engine&) = delete;
    fetch_engine& operator=(const fetch_engine&) = delete;
    fetch_engine(fetch_engine&&) = delete;
    fetch_engine& operator=(fetch_engine&&) = delete;

    // Starts a checked request for the page of window `page`; answers its id,
    // or refuses when too many requests are open.
    [[nodiscard]] result<std::uint64_t> start(std::string page, fetch_request request);
    // Answers {status, statusText, headers: [[name, value]], url, rid, bodyUrl}
    // once the final response's head has arrived, or the request's failure.
    // `bodyUrl` is where the page reads the body as bytes (read_body_bytes).
    void send(std::uint64_t id, invoke_responder responder);
    // Answers {data: base64 text, done: boolean}: what has arrived since the
    // last read (waiting for something if nothing has), `done` on the last.
    void read_body(std::uint64_t id, invoke_responder responder);
    // The same read, answered as bytes, for the page of window `page` holding
    // the request's body token; any other caller is told the request is
    // unknown, as after its end.
    void read_body_bytes(std::uint64_t id, std::string page, std::string token, body_reader reader);
    // Stops the request wherever it is; waiting calls are refused. Answers
    // null once it is gone (an unknown id is already gone).
    void cancel(std::uint64_t id, invoke_responder responder);
    // Stops every request of the page of window `page` (the page ended), as
    // `cancel` does each one.
    void cancel_page(std::string page);

    struct transfer;

private:
    void post(std::function<void()> command);
    void run();
    void begin(transfer& t);
    void on_done(CURL* easy, CURLcode code);
    void follow_redirect(transfer& t);
    void finish_with_failure(transfer& t, error failure);
    void wait_for_read(transfer& t, body_reader reader);
    void answer_read(transfer& t);
    void on_bytes_arrived(transfer& t);
    // Answers the reads whose gathering time is over; returns how long the
    // network thread may sleep before the next one is due.
    std::chrono::milliseconds answer_due_reads();
    void resume_if_drained(transfer& t);
    void drop(std::uint64_t id);
    void cancel_now(transfer& t);
    transfer* find(std::uint64_t id);

    friend std::size_t on_header_line(char* data, std::size_t size, std::size_t count, void* user);
    friend std::size_t on_body_bytes(char* data, std::size_t size, std::size_t count, void* user);

    std::shared_ptr<const net::net_session> m_session;
    net::allow_list m_scope;
    fetch_engine_limits m_limits;
    std::atomic<std::uint64_t> m_next_id{1};
    std::atomic<std::size_t> m_open{0};

    std::mutex m_mutex;
    std::vector<std::function<void()>> m_commands;
    bool m_stopping = false;

    // Network thread only.
    net::curl_multi_handle m_multi;
    std::map<std::uint64_t, std::unique_ptr<transfer>> m_transfers;
    std::thread m_thread;  // last: starts once everything above exists
};

}  // namespace deskhost
