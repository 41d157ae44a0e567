#include "services/http/fetch_engine.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "net/checked_target.hpp"
#include "services/http/base64_text.hpp"
#include "services/http/body_address.hpp"
#include "services/http/body_buffer.hpp"
#include "services/http/header_text.hpp"
#include "services/http/redirect_step.hpp"
#include "services/http/response_head.hpp"

namespace deskhost {

namespace {

error network_error(std::string message) {
    return error{error_category::network, 0, "http: " + std::move(message)};
}

const error cancelled_error = network_error("the request was cancelled");

// A response's URL never carries the fragment of the request's.
std::string response_url(const net::url& target) {
    std::string href = target.href;
    if (target.fragment) {
        href.resize(href.size() - target.fragment->size() - 1);
    }
    return href;
}

json head_json(const response_head& head, const std::string& url, std::uint64_t id, std::string_view token) {
    json headers = json::array();
    for (const auto& [name, value] : head.headers) {
        headers.push_back({header_bytes_to_text(name), header_bytes_to_text(value)});
    }
    return {{"status", head.status},
            {"statusText", header_bytes_to_text(head.status_text)},
            {"headers", std::move(headers)},
            {"url", url},
            {"rid", id},
            {"bodyUrl", body_url(id, token)}};
}

error unknown_request(std::uint64_t id) {
    return error{error_category::not_found, 0, "http: unknown request id " + std::to_string(id)};
}

// A body read answered over the invoke channel: the bytes as base64 text.
body_reader json_body_reader(invoke_responder responder) {
    return [responder = std::move(responder)](result<body_piece> piece) {
        if (!piece) {
            return responder.reject(piece.error().message);
        }
        json chunk = json::object();
        chunk["data"] = base64_encode(piece->bytes);  // a temporary, moved in: up to a mebibyte of text
        chunk["done"] = piece->done;
        responder.resolve(std::move(chunk));
    };
}

bool has_header(const http_header_list& headers, std::string_view lower_name) {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& header) {
        return header.first.size() == lower_name.size() &&
               std::equal(header.first.begin(), header.first.end(), lower_name.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

}  // namespace

struct fetch_engine::transfer {
    fetch_engine* engine = nullptr;
    std::uint64_t id = 0;
    std::string page;        // the window whose page started it
    std::string body_token;  // what a byte read of the body must present (read_body_bytes)
    fetch_request request;
    int redirects = 0;
    // When the page's bound on the whole request runs out, redirects included.
    std::optional<std::chrono::steady_clock::time_point> deadline;

    net::curl_easy_handle easy;
    net::curl_url_handle target;  // must outlive the transfer (CURLOPT_CURLU)
    net::curl_slist_handle header_list;
    std::array<char, CURL_ERROR_SIZE> error_text{};
    bool in_multi = false;

    response_head_reader reader;
    long redirect_status = 0;  // the current answer redirects (followed when it is complete)
    std::optional<json> head;  // the final response's head
    std::optional<error> failure;
    bool finished = false;  // no more bytes will come

    std::optional<body_buffer> body;  // received, not yet read (made with the engine's chunk size)
    bool paused = false;

    std::optional<invoke_responder> head_waiter;
    body_reader read_waiter;  // empty while no read waits
    // Set while a waiting read gathers bytes that have begun to arrive.
    std::optional<std::chrono::steady_clock::time_point> answer_at;

    [[nodiscard]] std::size_t unread() const { return body->size(); }
};

// libcurl calls this for each header line of each answer on the way.
std::size_t on_header_line(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<fetch_engine::transfer*>(user);
    const std::size_t length = size * count;
    if (!t.reader.take_line(std::string_view(data, length))) {
        return length;
    }
    const response_head& head = t.reader.head();
    if (head.status >= 100 && head.status < 200) {
        t.reader.reset();  // an interim answer; the real one follows
        return length;
    }
    if (is_redirect_status(head.status) && head.header("location") && t.request.max_redirections > 0) {
        // libcurl resolves the Location once the answer is complete; the
        // redirect is checked and followed then (on_done), and this answer's
        // body is dropped.
        t.redirect_status = head.status;
        return length;
    }
    t.head = head_json(head, response_url(t.request.target), t.id, t.body_token);
    if (t.head_waiter) {
        t.head_waiter->resolve(*t.head);
        t.head_waiter.reset();
    }
    return length;
}

// libcurl calls this with body bytes of the final answer.
std::size_t on_body_bytes(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<fetch_engine::transfer*>(user);
    if (t.redirect_status != 0) {
        return size * count;  // the body of a redirect answer
    }
    if (t.unread() >= t.engine->m_limits.buffer_bytes) {
        // The page reads slower than the network delivers: hold the
        // transfer until it catches up (libcurl keeps these bytes).
        t.paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    t.body->append(std::string_view(data, size * count));
    t.engine->on_bytes_arrived(t);
    return size * count;
}

fetch_engine::fetch_engine(std::shared_ptr<const net::net_session> session, net::allow_list scope,
                           fetch_engine_limits limits)
    : m_session(std::move(session)), m_scope(std::move(scope)), m_limits(limits), m_multi(curl_multi_init()) {
    if (!m_multi) {
        throw std::runtime_error("curl_multi_init failed");
    }
    m_thread = std::thread([this] { run(); });
}

fetch_engine::~fetch_engine() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    curl_multi_wakeup(m_multi.get());
    m_thread.join();
}

void fetch_engine::post(std::function<void()> command) {
    {
        std::lock_guard lock(m_mutex);
        m_commands.push_back(std::move(command));
    }
    curl_multi_wakeup(m_multi.get());
}

result<std::uint64_t> fetch_engine::start(std::string page, fetch_request request) {
    if (m_open.fetch_add(1) >= m_limits.max_open_requests) {
        m_open.fetch_sub(1);
        return fail(error_category::invalid_argument, "http: too many open requests (" +
                                                          std::to_string(m_limits.max_open_requests) +
                                                          "); read or cancel the bodies of earlier responses");
    }
    auto token = new_body_token();
    if (!token) {
        m_open.fetch_sub(1);
        return fail(token.error());
    }
    const std::uint64_t id = m_next_id.fetch_add(1);
    post([this, id, page = std::move(page), token = std::move(*token), request = std::move(request)]() mutable {
        auto t = std::make_unique<transfer>();
        t->engine = this;
        t->id = id;
        t->page = std::move(page);
        t->body_token = std::move(token);
        t->body.emplace(m_limits.chunk_bytes);
        t->request = std::move(request);
        if (t->request.timeout_ms) {
            t->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(*t->request.timeout_ms);
        }
        transfer& started = *m_transfers.emplace(id, std::move(t)).first->second;
        begin(started);
    });
    return id;
}

void fetch_engine::send(std::uint64_t id, invoke_responder responder) {
    post([this, id, responder = std::move(responder)] {
        transfer* t = find(id);
        if (t == nullptr) {
            responder.reject(unknown_request(id).message);
        } else if (t->head) {
            responder.resolve(*t->head);
        } else if (t->failure && t->finished) {
            responder.reject(t->failure->message);
            drop(id);
        } else if (t->head_waiter) {
            responder.reject("http: a send is already waiting for request " + std::to_string(id));
        } else {
            t->head_waiter = responder;
        }
    });
}

void fetch_engine::read_body(std::uint64_t id, invoke_responder responder) {
    post([this, id, reader = json_body_reader(std::move(responder))]() mutable {
        transfer* t = find(id);
        if (t == nullptr) {
            return reader(fail(unknown_request(id)));
        }
        wait_for_read(*t, std::move(reader));
    });
}

void fetch_engine::read_body_bytes(std::uint64_t id, std::string page, std::string token, body_reader reader) {
    post([this, id, page = std::move(page), token = std::move(token), reader = std::move(reader)]() mutable {
        transfer* t = find(id);
        // Another page, or a wrong token, learns nothing more than that the
        // request does not exist.
        if (t == nullptr || t->page != page || !same_body_token(t->body_token, token)) {
            return reader(fail(unknown_request(id)));
        }
        wait_for_read(*t, std::move(reader));
    });
}

void fetch_engine::wait_for_read(transfer& t, body_reader reader) {
    if (t.read_waiter) {
        return reader(fail(network_error("a body read is already waiting for request " + std::to_string(t.id))));
    }
    t.read_waiter = std::move(reader);
    // Bytes that were already waiting go at once; otherwise the read waits
    // for the next ones (on_bytes_arrived).
    answer_read(t);
}

void fetch_engine::cancel(std::uint64_t id, invoke_responder responder) {
    post([this, id, responder = std::move(responder)] {
        if (transfer* t = find(id)) {
            cancel_now(*t);
        }
        responder.resolve(nullptr);
    });
}

void fetch_engine::cancel_page(std::string page) {
    post([this, page = std::move(page)] {
        std::vector<transfer*> ended;
        for (auto& [id, t] : m_transfers) {
            if (t->page == page) {
                ended.push_back(t.get());
            }
        }
        for (transfer* t : ended) {
            cancel_now(*t);
        }
    });
}

void fetch_engine::cancel_now(transfer& t) {
    if (t.head_waiter) {
        t.head_waiter->reject(cancelled_error.message);
    }
    if (t.read_waiter) {
        std::exchange(t.read_waiter, nullptr)(fail(cancelled_error));
    }
    drop(t.id);
}

fetch_engine::transfer* fetch_engine::find(std::uint64_t id) {
    auto found = m_transfers.find(id);
    return found == m_transfers.end() ? nullptr : found->second.get();
}

void fetch_engine::drop(std::uint64_t id) {
    auto found = m_transfers.find(id);
    if (found == m_transfers.end()) {
        return;
    }
    if (found->second->in_multi) {
        curl_multi_remove_handle(m_multi.get(), found->second->easy.get());
    }
    m_transfers.erase(found);
    m_open.fetch_sub(1);
}

// Sets up and adds the easy handle for the transfer's current request.
void fetch_engine::begin(transfer& t) {
    auto easy = m_session->new_easy();
    if (!easy) {
        return finish_with_failure(t, network_error(easy.error().message));
    }
    t.easy = std::move(*easy);
    auto bound = net::bind_checked_target(t.easy.get(), t.request.target);
    if (!bound) {
        return finish_with_failure(t, network_error(bound.error().message));
    }
    t.target = std::move(*bound);
    CURL* e = t.easy.get();
    const fetch_request& request = t.request;

    curl_slist* list = nullptr;
    auto add_line = [&](const std::string& line) { list = curl_slist_append(list, line.c_str()); };
    for (const auto& [name, value] : request.headers) {
        // "Name;" is libcurl's way to send a header with an empty value.
        std::string line = name;
        line.append(value.empty() ? ";" : ": ").append(value);
        add_line(line);
    }
    // Headers libcurl would add on its own and the page did not ask for.
    add_line("Expect:");
    if (request.body && !has_header(request.headers, "content-type")) {
        add_line("Content-Type:");
    }
    t.header_list.reset(list);

    curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
    if (request.method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (request.method == "GET" && !request.body) {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.body || request.method == "POST" || request.method == "PUT") {
            const std::string& body = request.body ? *request.body : std::string();
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, request.body ? request.body->data() : "");
        }
    }
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);   // each step is checked here
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // what libcurl can decode, decoded
    if (request.connect_timeout_ms) {
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, *request.connect_timeout_ms);
    }
    // Less than a byte a second for `stall_time` counts as silence.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_limits.stall_time.count()));
    if (t.deadline) {
        // Each redirect step is a transfer of its own; it gets what is left.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(*t.deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            return finish_with_failure(
                t, network_error("request to " + request.target.href +
                                 " failed: " + curl_easy_strerror(CURLE_OPERATION_TIMEDOUT) + " (the request's " +
                                 std::to_string(*request.timeout_ms) + " ms ran out during its redirects)"));
        }
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
    }
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, on_header_line);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body_bytes);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    t.error_text[0] = '\0';
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error_text.data());
    if (const CURLMcode code = curl_multi_add_handle(m_multi.get(), e); code != CURLM_OK) {
        return finish_with_failure(t, network_error(std::string("cannot start: ") + curl_multi_strerror(code)));
    }
    t.in_multi = true;
}

void fetch_engine::on_done(CURL* easy, CURLcode code) {
    void* user = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &user);
    auto& t = *static_cast<transfer*>(user);
    curl_multi_remove_handle(m_multi.get(), easy);
    t.in_multi = false;
    if (code == CURLE_OK && t.redirect_status != 0) {
        return follow_redirect(t);
    }
    if (code != CURLE_OK) {
        std::string message = "request to " + t.request.target.href + " failed: " + curl_easy_strerror(code);
        if (t.error_text[0] != '\0') {
            message.append(" (").append(t.error_text.data()).append(")");
        }
        return finish_with_failure(t, network_error(std::move(message)));
    }
    t.finished = true;
    if (!t.head) {
        return finish_with_failure(t, network_error("no response from " + t.request.target.href));
    }
    answer_read(t);
}

void fetch_engine::follow_redirect(transfer& t) {
    if (t.redirects >= t.request.max_redirections) {
        return finish_with_failure(
            t, network_error("too many redirects (more than " + std::to_string(t.request.max_redirections) + ") from " +
                             t.request.target.href));
    }
    auto next = net::redirect_target(t.easy.get());
    if (!next || !*next) {
        return finish_with_failure(
            t, network_error(next ? "a redirect without a usable Location from " + t.request.target.href
                                  : next.error().message));
    }
    // Checked before anything is sent to the new address.
    if (auto allowed = check_in_scope(**next, m_scope); !allowed) {
        std::string_view why = allowed.error().message;
        why.remove_prefix(why.starts_with("http: ") ? 6 : 0);
        return finish_with_failure(
            t, error{error_category::not_allowed, 0, "http: redirect refused: " + std::string(why)});
    }
    t.request = request_after_redirect(t.request, t.redirect_status, **next);
    t.redirect_status = 0;
    t.redirects += 1;
    t.reader.reset();
    t.easy.reset();
    t.target.reset();
    t.header_list.reset();
    begin(t);
}

void fetch_engine::finish_with_failure(transfer& t, error failure) {
    t.failure = std::move(failure);
    t.finished = true;
    if (t.head_waiter) {
        t.head_waiter->reject(t.failure->message);
        t.head_waiter.reset();
        // The page learnt the outcome; nothing of this request remains to read.
        if (!t.read_waiter) {
            return drop(t.id);
        }
    }
    answer_read(t);
}

void fetch_engine::on_bytes_arrived(transfer& t) {
    if (!t.read_waiter) {
        return;
    }
    if (t.unread() >= m_limits.gather_bytes) {
        return answer_read(t);
    }
    if (!t.answer_at) {
        t.answer_at = std::chrono::steady_clock::now() + m_limits.gather_time;
    }
}

std::chrono::milliseconds fetch_engine::answer_due_reads() {
    const auto now = std::chrono::steady_clock::now();
    auto sleep = std::chrono::milliseconds(1000);
    std::vector<transfer*> due;
    for (auto& [id, t] : m_transfers) {
        if (!t->answer_at) {
            continue;
        }
        if (*t->answer_at <= now) {
            due.push_back(t.get());
        } else {
            sleep = std::min(sleep, std::chrono::ceil<std::chrono::milliseconds>(*t->answer_at - now));
        }
    }
    for (transfer* t : due) {
        answer_read(*t);  // may drop the transfer; `due` holds no other use of it
    }
    return sleep;
}

// Answers a waiting body read if there is something to say: bytes, the end,
// or the failure once every byte received before it has been read.
void fetch_engine::answer_read(transfer& t) {
    if (!t.read_waiter || (!t.head && !t.failure)) {
        return;
    }
    if (t.unread() > 0) {
        body_piece piece{t.body->take(), false};  // at most chunk_bytes
        piece.done = t.finished && !t.failure && t.unread() == 0;
        const bool done = piece.done;
        t.answer_at.reset();
        std::exchange(t.read_waiter, nullptr)(std::move(piece));
        if (done) {
            return drop(t.id);
        }
        return resume_if_drained(t);
    }
    if (!t.finished) {
        return;
    }
    body_reader waiter = std::exchange(t.read_waiter, nullptr);
    t.answer_at.reset();
    if (t.failure) {
        waiter(fail(*t.failure));
    } else {
        waiter(body_piece{"", true});
    }
    drop(t.id);
}

void fetch_engine::resume_if_drained(transfer& t) {
    if (t.paused && t.in_multi && t.unread() < m_limits.buffer_bytes / 2) {
        t.paused = false;
        // May deliver the held bytes at once, through on_body_bytes.
        curl_easy_pause(t.easy.get(), CURLPAUSE_CONT);
    }
}

void fetch_engine::run() {
    for (;;) {
        std::vector<std::function<void()>> commands;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) {
                break;
            }
            commands.swap(m_commands);
        }
        for (auto& command : commands) {
            command();
        }
        int running = 0;
        curl_multi_perform(m_multi.get(), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi.get(), &left)) {
            if (message->msg == CURLMSG_DONE) {
                on_done(message->easy_handle, message->data.result);
            }
        }
        const auto sleep = answer_due_reads();
        curl_multi_poll(m_multi.get(), nullptr, 0, static_cast<int>(sleep.count()), nullptr);
    }
    // Shutting down: nobody waits forever.
    for (auto& [id, t] : m_transfers) {
        if (t->head_waiter) {
            t->head_waiter->reject("http: the host is shutting down");
        }
        if (t->read_waiter) {
            std::exchange(t->read_waiter, nullptr)(fail(network_error("the host is shutting down")));
        }
        if (t->in_multi) {
            curl_multi_remove_handle(m_multi.get(), t->easy.get());
        }
    }
    m_transfers.clear();
}

}  // namespace deskhost
