#include "services/http/http_service.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sodium.h>

#include "service_harness.hpp"
#include "services/http/body_address.hpp"
#include "support/https_test_server.hpp"

namespace deskhost {
namespace {

using testing::call_answer;
using testing::https_test_server;
using testing::service_host;
using testing::test_certificates;

std::string from_base64(const std::string& text) {
    std::string out(text.size(), '\0');
    std::size_t size = 0;
    EXPECT_EQ(sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(),
                                nullptr, &size, nullptr, sodium_base64_VARIANT_ORIGINAL),
              0);
    out.resize(size);
    return out;
}

std::string to_base64(std::string_view bytes) {
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.pop_back();
    return out;
}

std::string deterministic_bytes(std::size_t n) {
    std::string out(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = static_cast<char>((i * 31 + 7) & 255);
    }
    return out;
}

// [[name, value], ...] as the page sends headers.
json header_pairs(std::initializer_list<std::pair<std::string, std::string>> pairs) {
    json out = json::array();
    for (const auto& [name, value] : pairs) {
        out.push_back(json::array({name, value}));
    }
    return out;
}

std::optional<std::string> header_of(const json& head, std::string_view name) {
    for (const json& pair : head["headers"]) {
        std::string key = pair[0];
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        if (key == name) {
            return pair[1].get<std::string>();
        }
    }
    return std::nullopt;
}

class HttpService : public ::testing::Test {
protected:
    void SetUp() override { start_service({}); }

    void start_service(fetch_engine_limits limits) {
        host.restart_router();
        auto scope = net::allow_list::create(
            {"brisko.localhost", "varnoq.localhost", "brisko-cdn.localhost", "quelso.localhost"});
        auto session = net::net_session::create({test_certificates().ca_file, std::nullopt});
        ASSERT_TRUE(scope && session);
        bodies = register_http_service(host.router(), host.runtime(), {*scope, *session, limits});
    }

    // One GET of a body address through the body scheme, as the web view
    // hands it over: from the page of window `page` (empty: not the
    // application's page), sent from `origin`.
    scheme_response read_bytes(const std::string& uri, const std::string& page = "main",
                               const std::string& origin = "app://localhost", const std::string& method = "GET") {
        auto answer = std::make_shared<std::optional<scheme_response>>();
        scheme_responder responder([this, answer](scheme_response given) {
            host.runtime().main.post(
                [answer, given = std::move(given)]() mutable { answer->emplace(std::move(given)); });
        });
        scheme_request request{uri, method, {{"Origin", origin}}, "", page};
        bodies(request, responder);
        if (!host.pump_until([&] { return answer->has_value(); })) {
            ADD_FAILURE() << "no answer for " << uri;
            return {};
        }
        return **answer;
    }

    call_answer fetch(json client_config) { return host.call("plugin:http|fetch", {{"clientConfig", client_config}}); }
    call_answer get(const std::string& url, json extra = json::object()) {
        extra["method"] = "GET";
        extra["url"] = url;
        return fetch(extra);
    }
    call_answer send(const json& rid) { return host.call("plugin:http|fetch_send", {{"rid", rid}}); }
    call_answer read(const json& rid) { return host.call("plugin:http|fetch_read_body", {{"rid", rid}}); }

    // fetch + send + every body read: the head and the whole body.
    struct response {
        json head;
        std::string body;
        int reads = 0;
    };
    response fetch_all(json client_config) {
        response out;
        auto rid = fetch(std::move(client_config));
        EXPECT_RESOLVED(rid);
        auto head = send(rid.value);
        EXPECT_RESOLVED(head);
        out.head = head.value;
        for (;;) {
            auto chunk = read(rid.value);
            EXPECT_RESOLVED(chunk);
            if (!chunk.ok) {
                break;
            }
            out.body += from_base64(chunk.value["data"]);
            ++out.reads;
            if (chunk.value["done"] == true) {
                break;
            }
        }
        return out;
    }

    https_test_server server;
    service_host host;
    scheme_handler bodies;
};

std::optional<std::string> answer_header(const scheme_response& answer, std::string_view name) {
    for (const auto& [key, value] : answer.headers) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

TEST_F(HttpService, FetchesAndStreamsTheBody) {
    const std::string url = server.url("api.brisko.localhost", "/bytes/3000000?type=application/octet-stream");
    auto answer = fetch_all({{"method", "GET"}, {"url", url}});
    EXPECT_EQ(answer.head["status"], 200);
    EXPECT_EQ(answer.head["statusText"], "OK");
    EXPECT_EQ(answer.head["url"], url);
    EXPECT_EQ(header_of(answer.head, "content-type"), "application/octet-stream");
    EXPECT_EQ(answer.body, deterministic_bytes(3000000));
    EXPECT_GE(answer.reads, 3);  // delivered in chunks of at most 1 MiB
}

TEST_F(HttpService, ThePageReadsTheBodyAsBytesAtItsBodyUrl) {
    const std::string url = server.url("api.brisko.localhost", "/bytes/3000000?type=application/octet-stream");
    auto rid = get(url);
    ASSERT_RESOLVED(rid);
    auto head = send(rid.value);
    ASSERT_RESOLVED(head);
    const std::string body_at = head.value["bodyUrl"];
    ASSERT_TRUE(parse_body_url(body_at)) << body_at;
    EXPECT_EQ(parse_body_url(body_at)->rid, rid.value.get<std::uint64_t>());

    std::string body;
    int reads = 0;
    for (;;) {
        const scheme_response piece = read_bytes(body_at);
        ASSERT_EQ(piece.status, 200) << piece.body;
        EXPECT_EQ(answer_header(piece, "Content-Type"), "application/octet-stream");
        EXPECT_EQ(answer_header(piece, "Access-Control-Allow-Origin"), "app://localhost");
        body += piece.body;
        ++reads;
        if (answer_header(piece, "X-Http-Body-Done") == "1") {
            break;
        }
        ASSERT_EQ(answer_header(piece, "X-Http-Body-Done"), "0");
    }
    EXPECT_EQ(body, deterministic_bytes(3000000));
    EXPECT_GE(reads, 3);  // at most 1 MiB a read, as over the invoke channel
    // Read to its end, the request is gone, for both ways of reading.
    EXPECT_EQ(read_bytes(body_at).status, 404);
    EXPECT_FALSE(read(rid.value).ok);
}

TEST_F(HttpService, OnlyThePageThatStartedARequestReadsItsBody) {
    auto rid = get(server.url("api.brisko.localhost", "/bytes/1000"));
    ASSERT_RESOLVED(rid);
    auto head = send(rid.value);
    ASSERT_RESOLVED(head);
    const std::string body_at = head.value["bodyUrl"];
    const auto address = parse_body_url(body_at);
    ASSERT_TRUE(address);
    std::string wrong_token = address->token;
    wrong_token[0] = wrong_token[0] == 'a' ? 'b' : 'a';
    std::string other_request = body_at;
    other_request.replace(other_request.find("/http-body/") + 11, rid.value.dump().size(), "999999");

    struct refusal {
        const char* why;
        std::string uri;
        std::string page;
        std::string method;
        int status;
        bool readable;  // whether the refusal itself may be read by the asking origin
    };
    const refusal cases[] = {
        {"not the application's page", body_at, "", "GET", 403, false},
        {"another window's page", body_at, "other", "GET", 404, true},
        {"a wrong token", deskhost::body_url(address->rid, wrong_token), "main", "GET", 404, true},
        {"another request's id", other_request, "main", "GET", 404, true},
        {"not a body address", body_at + "?x=1", "main", "GET", 404, true},
        {"another method", body_at, "main", "POST", 405, true},
    };
    for (const refusal& c : cases) {
        const scheme_response answer = read_bytes(c.uri, c.page, "app://localhost", c.method);
        EXPECT_EQ(answer.status, c.status) << c.why << ": " << answer.body;
        EXPECT_EQ(answer_header(answer, "Access-Control-Allow-Origin").has_value(), c.readable) << c.why;
    }
    // None of them took anything: the page still reads the whole body.
    const scheme_response piece = read_bytes(body_at);
    EXPECT_EQ(piece.status, 200);
    EXPECT_EQ(piece.body, deterministic_bytes(1000));
}

TEST_F(HttpService, AByteReadReportsAFailureMidBodyAndACancel) {
    // The caller's bound runs out while the event stream goes on.
    auto stream = get(server.url("a.brisko.localhost", "/sse"), {{"timeout", 500}});
    ASSERT_RESOLVED(stream);
    auto head = send(stream.value);
    ASSERT_RESOLVED(head);
    std::string received;
    for (;;) {
        const scheme_response piece = read_bytes(head.value["bodyUrl"]);
        if (piece.status != 200) {
            EXPECT_EQ(piece.status, 502);
            EXPECT_NE(piece.body.find("Timeout was reached"), std::string::npos) << piece.body;
            EXPECT_EQ(answer_header(piece, "Access-Control-Allow-Origin"), "app://localhost");
            break;
        }
        received += piece.body;
    }
    EXPECT_NE(received.find("data: tick 1"), std::string::npos);

    // A byte read waiting for more ends when the page cancels the request.
    auto slow = get(server.url("a.brisko.localhost", "/slow?chunks=2&delay=10000"));
    ASSERT_RESOLVED(slow);
    auto slow_head = send(slow.value);
    ASSERT_RESOLVED(slow_head);
    const std::string slow_body = slow_head.value["bodyUrl"];
    EXPECT_EQ(read_bytes(slow_body).body, std::string(16, 'a'));
    auto waiting = std::make_shared<std::optional<scheme_response>>();
    scheme_responder responder([this, waiting](scheme_response given) {
        host.runtime().main.post([waiting, given = std::move(given)]() mutable { waiting->emplace(std::move(given)); });
    });
    bodies(scheme_request{slow_body, "GET", {{"Origin", "app://localhost"}}, "", "main"}, responder);
    ASSERT_RESOLVED(host.call("plugin:http|fetch_cancel_body", {{"rid", slow.value}}));
    ASSERT_TRUE(host.pump_until([&] { return waiting->has_value(); }));
    EXPECT_EQ((*waiting)->status, 502);
    EXPECT_EQ((*waiting)->body, "http: the request was cancelled");
    EXPECT_EQ(read_bytes(slow_body).status, 404);
}

TEST_F(HttpService, ASlowReaderPausesTheTransferAndLosesNothing) {
    start_service({.max_open_requests = 8, .chunk_bytes = 16 * 1024, .buffer_bytes = 64 * 1024});
    const std::string url = server.url("api.brisko.localhost", "/bytes/2000000");
    auto rid = get(url);
    ASSERT_RESOLVED(rid);
    ASSERT_RESOLVED(send(rid.value));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the buffer fills up, the transfer pauses
    std::string body;
    for (;;) {
        auto chunk = read(rid.value);
        ASSERT_RESOLVED(chunk);
        const std::string bytes = from_base64(chunk.value["data"]);
        ASSERT_LE(bytes.size(), 16u * 1024);
        body += bytes;
        if (chunk.value["done"] == true) {
            break;
        }
    }
    EXPECT_EQ(body, deterministic_bytes(2000000));
}

TEST_F(HttpService, RefusesOutOfScopeUrlsBeforeAnyConnection) {
    const std::string port = std::to_string(server.port());
    const std::vector<std::string> urls = {
        "http://api.brisko.localhost:" + port + "/echo",  // not https
        "https://outside.localhost:" + port + "/echo",    // another domain
        "https://127.0.0.1:" + port + "/echo",            // an address
        "https://localhost:" + port + "/echo",            // loopback by name
        "https://brisko.localhost.outside.localhost:" + port + "/echo",
        "https://xbrisko.localhost:" + port + "/echo",                 // suffix without a dot
        "https://user:secret@api.brisko.localhost:" + port + "/echo",  // credentials
        "https://api.brisko.localhost:99999/echo",                     // invalid port
        "not a url",
        "file:///etc/passwd",
    };
    for (const std::string& url : urls) {
        auto answer = get(url);
        EXPECT_FALSE(answer.ok) << url;
        EXPECT_TRUE(answer.value.is_string() && answer.value.get<std::string>().starts_with("http: ")) << answer.value;
    }
    EXPECT_NE(get(urls[1]).value.get<std::string>().find("outside the HTTP scope"), std::string::npos);
    EXPECT_EQ(server.requests(), json::array()) << "a refused request reached the network";
}

TEST_F(HttpService, SendsMethodHeadersAndBodyAsGiven) {
    const std::string body = std::string("{\"a\":\"caf\xC3\xA9\"}") + std::string("\0\xFF", 2);
    auto answer = fetch_all({{"method", "post"},
                             {"url", server.url("api.varnoq.localhost", "/echo?x=1")},
                             {"headers", header_pairs({{"Content-Type", "application/json"},
                                                       {"X-Tenant", "t1"},
                                                       // U+00E9, sent as the single byte E9
                                                       {"X-Latin", "caf\xC3\xA9"},
                                                       {"X-Empty", ""},
                                                       {"Host", "evil.example"},
                                                       {"Accept-Encoding", "identity"}})},
                             {"body", to_base64(body)}});
    ASSERT_EQ(answer.head["status"], 200);
    const json echo = json::parse(answer.body, nullptr, false);
    ASSERT_TRUE(echo.is_object()) << answer.body;
    EXPECT_EQ(echo["method"], "POST");
    EXPECT_EQ(echo["url"], "/echo?x=1");
    EXPECT_EQ(echo["headers"]["content-type"], "application/json");
    EXPECT_EQ(echo["headers"]["x-tenant"], "t1");
    EXPECT_EQ(echo["headers"]["x-empty"], "");
    EXPECT_EQ(echo["headers"]["x-latin"], "caf\xC3\xA9");  // Node reads header bytes as Latin-1
    // The transport headers are the client's own: the checked host, no Expect.
    EXPECT_EQ(echo["headers"]["host"], "api.varnoq.localhost:" + std::to_string(server.port()));
    EXPECT_FALSE(echo["headers"].contains("expect"));
    EXPECT_NE(echo["headers"]["accept-encoding"], "identity");
    // Node decodes the body as UTF-8 for the echo; compare what survives that.
    EXPECT_EQ(echo["body"].get<std::string>().substr(0, 13), "{\"a\":\"caf\xC3\xA9\"}");

    // No Content-Type invented for a body the page did not type.
    auto untyped = fetch_all(
        {{"method", "PUT"}, {"url", server.url("api.varnoq.localhost", "/echo")}, {"body", to_base64("raw")}});
    const json untyped_echo = json::parse(untyped.body);
    EXPECT_EQ(untyped_echo["method"], "PUT");
    EXPECT_FALSE(untyped_echo["headers"].contains("content-type"));
    EXPECT_EQ(untyped_echo["body"], "raw");
}

TEST_F(HttpService, RefusesMalformedRequests) {
    const std::string url = server.url("api.brisko.localhost", "/echo");
    struct row {
        json config;
        const char* message_part;
    };
    const row rows[] = {
        {{{"method", "GET"}, {"url", url}, {"headers", header_pairs({{"X-A", "a\r\nX-Injected: 1"}})}}, "line break"},
        {{{"method", "GET"}, {"url", url}, {"headers", header_pairs({{"Bad Name", "v"}})}}, "invalid header name"},
        {{{"method", "GET"}, {"url", url}, {"headers", header_pairs({{"X-A", "\xE2\x98\x95"}})}}, "above U+00FF"},
        {{{"method", "GET"}, {"url", url}, {"headers", {"X-A"}}}, "[name, value]"},
        {{{"method", "GE T"}, {"url", url}}, "`method`"},
        {{{"url", url}}, "`method`"},
        {{{"method", "POST"}, {"url", url}, {"body", "not base64!"}}, "base64"},
        {{{"method", "GET"}, {"url", url}, {"maxRedirections", -1}}, "maxRedirections"},
    };
    for (const row& r : rows) {
        auto answer = fetch(r.config);
        ASSERT_FALSE(answer.ok) << r.config;
        EXPECT_NE(answer.value.get<std::string>().find(r.message_part), std::string::npos)
            << r.config << " → " << answer.value;
    }
    EXPECT_FALSE(host.call("plugin:http|fetch", {{"clientConfig", "GET " + url}}).ok);
    EXPECT_EQ(server.requests(), json::array());
}

TEST_F(HttpService, FollowsRedirectsWithinTheScopeOnly) {
    const std::string inside = server.url("b.quelso.localhost", "/echo");
    auto followed = fetch_all({{"method", "GET"},
                               {"url", server.url("a.brisko.localhost", "/redirect?to=" + inside)},
                               {"headers", header_pairs({{"Authorization", "Bearer secret"}})}});
    EXPECT_EQ(followed.head["status"], 200);
    EXPECT_EQ(followed.head["url"], inside);
    // Another origin never sees the credential meant for the first one.
    EXPECT_FALSE(json::parse(followed.body)["headers"].contains("authorization"));

    auto chain = fetch_all({{"method", "GET"}, {"url", server.url("a.brisko.localhost", "/redirect-chain/3")}});
    EXPECT_EQ(chain.body, "end of chain");

    auto too_many = get(server.url("a.brisko.localhost", "/redirect-chain/3"), {{"maxRedirections", 2}});
    ASSERT_RESOLVED(too_many);
    auto refused_chain = send(too_many.value);
    EXPECT_FALSE(refused_chain.ok);
    EXPECT_NE(refused_chain.value.get<std::string>().find("too many redirects"), std::string::npos);

    // A redirect out of the scope is refused before anything reaches its target.
    const std::string outside = server.url("outside.localhost", "/echo?leaked");
    auto out = get(server.url("a.brisko.localhost", "/redirect?to=" + outside));
    ASSERT_RESOLVED(out);
    auto refused = send(out.value);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.value.get<std::string>().find("redirect refused"), std::string::npos) << refused.value;
    auto plain_http = get(server.url("a.brisko.localhost", "/redirect?to=http://a.brisko.localhost/echo?leaked"));
    EXPECT_FALSE(send(plain_http.value).ok);
    for (const json& request : server.requests()) {
        EXPECT_FALSE(request["url"].get<std::string>().starts_with("/echo?leaked")) << request;
    }

    // With redirects turned off the page gets the redirect answer itself.
    auto manual = fetch_all(
        {{"method", "GET"}, {"url", server.url("a.brisko.localhost", "/redirect?to=/x")}, {"maxRedirections", 0}});
    EXPECT_EQ(manual.head["status"], 302);
    EXPECT_EQ(header_of(manual.head, "location"), "/x");
}

TEST_F(HttpService, RedirectsToAnotherOriginDropTheCredentials) {
    const json headers = header_pairs(
        {{"Authorization", "Bearer secret"}, {"Cookie", "session=s1"}, {"Cookie2", "$Version=1"}, {"X-Tenant", "t1"}});
    struct row {
        const char* target_host;
        bool credentials_kept;
    };
    const row rows[] = {
        {"a.brisko.localhost", true},   // the same origin
        {"b.brisko.localhost", false},  // another host of the same site is another origin
        {"b.quelso.localhost", false},
    };
    for (const row& r : rows) {
        const std::string target = server.url(r.target_host, "/echo");
        auto answer = fetch_all({{"method", "GET"},
                                 {"url", server.url("a.brisko.localhost", "/redirect?status=307&to=" + target)},
                                 {"headers", headers}});
        ASSERT_EQ(answer.head["url"], target);
        const json seen = json::parse(answer.body)["headers"];
        for (const char* name : {"authorization", "cookie", "cookie2"}) {
            EXPECT_EQ(seen.contains(name), r.credentials_kept) << r.target_host << " " << name;
        }
        EXPECT_EQ(seen["x-tenant"], "t1") << r.target_host;  // other headers follow the redirect
    }
}

TEST_F(HttpService, RedirectsChangeTheMethodAsFetchDoes) {
    const std::string echo = server.url("a.brisko.localhost", "/echo");
    struct row {
        int status;
        const char* method;
        const char* then_method;
        bool body_kept;
    };
    const row rows[] = {
        {301, "POST", "GET", false}, {302, "POST", "GET", false}, {303, "PUT", "GET", false},
        {307, "POST", "POST", true}, {308, "PUT", "PUT", true},   {302, "PUT", "PUT", true},
    };
    for (const row& r : rows) {
        auto answer = fetch_all(
            {{"method", r.method},
             {"url", server.url("a.brisko.localhost", "/redirect?status=" + std::to_string(r.status) + "&to=" + echo)},
             {"headers", header_pairs({{"Content-Type", "text/plain"}})},
             {"body", to_base64("payload")}});
        const json seen = json::parse(answer.body, nullptr, false);
        ASSERT_TRUE(seen.is_object()) << r.status << " " << answer.body;
        EXPECT_EQ(seen["method"], r.then_method) << r.status << " " << r.method;
        EXPECT_EQ(seen["body"], r.body_kept ? "payload" : "") << r.status << " " << r.method;
        EXPECT_EQ(seen["headers"].contains("content-type"), r.body_kept) << r.status << " " << r.method;
    }
}

TEST_F(HttpService, AnEndlessEventStreamStreamsAndCancels) {
    auto rid = get(server.url("events.brisko.localhost", "/sse"));
    ASSERT_RESOLVED(rid);
    auto head = send(rid.value);
    ASSERT_RESOLVED(head);
    EXPECT_EQ(header_of(head.value, "content-type"), "text/event-stream");
    std::string received;
    while (received.find("data: tick 3") == std::string::npos) {
        auto chunk = read(rid.value);
        ASSERT_RESOLVED(chunk);
        ASSERT_EQ(chunk.value["done"], false);
        received += from_base64(chunk.value["data"]);
    }
    EXPECT_EQ(received.substr(0, 14), "data: tick 1\n\n");

    // A read waiting for the next event is refused when the page aborts.
    auto waiting = std::make_shared<std::optional<call_answer>>();
    host.send("plugin:http|fetch_read_body", {{"rid", rid.value}}, waiting);
    ASSERT_RESOLVED(host.call("plugin:http|fetch_cancel_body", {{"rid", rid.value}}));
    ASSERT_TRUE(host.pump_until([&] { return waiting->has_value(); }));
    // Either the last event arrived first, or the read was cut off.
    if (!(*waiting)->ok) {
        EXPECT_NE((*waiting)->value.get<std::string>().find("cancelled"), std::string::npos);
    }
    auto after = read(rid.value);
    EXPECT_FALSE(after.ok);
    EXPECT_NE(after.value.get<std::string>().find("unknown request id"), std::string::npos);
}

TEST_F(HttpService, APageThatEndsTakesItsRequestsWithIt) {
    // The page's event stream, streaming, and a request the server holds.
    auto stream = get(server.url("events.brisko.localhost", "/sse"));
    ASSERT_RESOLVED(stream);
    ASSERT_RESOLVED(send(stream.value));
    ASSERT_RESOLVED(read(stream.value));
    auto held = get(server.url("a.brisko.localhost", "/hold/page-end"));
    ASSERT_RESOLVED(held);
    auto waiting_head = std::make_shared<std::optional<call_answer>>();
    host.send("plugin:http|fetch_send", {{"rid", held.value}}, waiting_head);
    ASSERT_TRUE(server.wait_for_requests("/hold/page-end"));

    // Another window's page ending leaves this page's requests alone.
    host.runtime().events.end_page("other");
    ASSERT_RESOLVED(read(stream.value));

    host.runtime().events.end_page("main");
    ASSERT_TRUE(host.pump_until([&] { return waiting_head->has_value(); }));
    EXPECT_FALSE((*waiting_head)->ok);
    EXPECT_EQ((*waiting_head)->value, "http: the request was cancelled");
    for (const json& rid : {stream.value, held.value}) {
        auto after = read(rid);
        EXPECT_FALSE(after.ok);
        EXPECT_NE(after.value.get<std::string>().find("unknown request id"), std::string::npos) << after.value;
    }
    server.release("page-end");

    // The next page of the window fetches as before.
    auto next = fetch_all({{"method", "GET"}, {"url", server.url("a.brisko.localhost", "/bytes/10")}});
    EXPECT_EQ(next.head["status"], 200);
    EXPECT_EQ(next.body, deterministic_bytes(10));
}

TEST_F(HttpService, CancelBeforeTheHeadRefusesTheWaitingSend) {
    auto rid = get(server.url("a.brisko.localhost", "/hold/cancel"));
    ASSERT_RESOLVED(rid);
    auto waiting = std::make_shared<std::optional<call_answer>>();
    host.send("plugin:http|fetch_send", {{"rid", rid.value}}, waiting);
    // The request is at the server, which holds its head back.
    ASSERT_TRUE(server.wait_for_requests("/hold/cancel"));
    ASSERT_RESOLVED(host.call("plugin:http|fetch_cancel", {{"rid", rid.value}}));
    ASSERT_TRUE(host.pump_until([&] { return waiting->has_value(); }));
    ASSERT_FALSE((*waiting)->ok) << (*waiting)->value;
    EXPECT_EQ((*waiting)->value, "http: the request was cancelled");
    server.release("cancel");
    EXPECT_RESOLVED(host.call("plugin:http|fetch_cancel", {{"rid", rid.value}}));  // twice is harmless
    EXPECT_FALSE(send(rid.value).ok);                                              // and the request is gone
}

TEST_F(HttpService, ManyRequestsRunAtOnce) {
    constexpr std::size_t count = 12;
    std::vector<json> rids;
    for (std::size_t i = 0; i < count; ++i) {
        auto rid = get(server.url("a.brisko.localhost", "/hold/many?n=" + std::to_string(i)));
        ASSERT_RESOLVED(rid);
        rids.push_back(rid.value);
    }
    // None is answered before all have arrived: they are open side by side.
    ASSERT_TRUE(server.wait_for_requests("/hold/many", count)) << server.requests();
    EXPECT_EQ(server.release("many"), count);
    for (const json& rid : rids) {
        ASSERT_RESOLVED(send(rid));
        std::string body;
        for (;;) {
            auto chunk = read(rid);
            ASSERT_RESOLVED(chunk);
            body += from_base64(chunk.value["data"]);
            if (chunk.value["done"] == true) {
                break;
            }
        }
        EXPECT_EQ(body, "released many");
    }
    EXPECT_EQ(server.most_at_once(), count);
}

TEST_F(HttpService, ASilentServerFailsTheRequestAfterTheStallTime) {
    start_service({.stall_time = std::chrono::seconds(1)});
    auto silent = get(server.url("a.brisko.localhost", "/hold/silent"));
    ASSERT_RESOLVED(silent);
    auto refused = send(silent.value);
    ASSERT_FALSE(refused.ok);
    EXPECT_NE(refused.value.get<std::string>().find("Timeout was reached"), std::string::npos) << refused.value;
    EXPECT_NE(refused.value.get<std::string>().find("too slow"), std::string::npos) << refused.value;
    server.release("silent");

    // A body that keeps coming, slowly, for longer than the stall time is not cut.
    auto slow = fetch_all({{"method", "GET"}, {"url", server.url("a.brisko.localhost", "/slow?chunks=6&delay=400")}});
    EXPECT_EQ(slow.head["status"], 200);
    EXPECT_EQ(slow.body.size(), 6U * 16);
}

TEST_F(HttpService, TheCallersTimeoutBoundsTheWholeRequest) {
    auto silent = get(server.url("a.brisko.localhost", "/hold/bounded"), {{"timeout", 300}});
    ASSERT_RESOLVED(silent);
    auto refused = send(silent.value);
    ASSERT_FALSE(refused.ok);
    EXPECT_NE(refused.value.get<std::string>().find("Timeout was reached"), std::string::npos) << refused.value;
    server.release("bounded");

    // The bound covers the body: a stream still running when it runs out fails.
    auto stream = get(server.url("a.brisko.localhost", "/sse"), {{"timeout", 500}});
    ASSERT_RESOLVED(stream);
    ASSERT_RESOLVED(send(stream.value));
    for (;;) {
        auto chunk = read(stream.value);
        if (!chunk.ok) {
            EXPECT_NE(chunk.value.get<std::string>().find("Timeout was reached"), std::string::npos) << chunk.value;
            break;
        }
        ASSERT_EQ(chunk.value["done"], false);
    }

    // Across redirects too: every step gets only what is left.
    auto chain = get(server.url("a.brisko.localhost", "/redirect?to=/hold/after-redirect"), {{"timeout", 300}});
    ASSERT_RESOLVED(chain);
    auto chain_refused = send(chain.value);
    ASSERT_FALSE(chain_refused.ok);
    EXPECT_NE(chain_refused.value.get<std::string>().find("Timeout was reached"), std::string::npos);
    server.release("after-redirect");

    auto negative = get(server.url("a.brisko.localhost", "/echo"), {{"timeout", -1}});
    ASSERT_FALSE(negative.ok);
    EXPECT_NE(negative.value.get<std::string>().find("`timeout`"), std::string::npos) << negative.value;
}

TEST_F(HttpService, NetworkAndTlsFailuresRejectTheSend) {
    {
        https_test_server rogue({.files_dir = {}, .rogue_certificate = true});
        auto rid = get(rogue.url("a.brisko.localhost", "/echo"));
        ASSERT_RESOLVED(rid);
        auto refused = send(rid.value);
        EXPECT_FALSE(refused.ok);
        EXPECT_NE(refused.value.get<std::string>().find("failed"), std::string::npos) << refused.value;
        EXPECT_EQ(rogue.requests(), json::array());
    }
    const std::string url = server.url("a.brisko.localhost", "/echo");
    server.stop();
    auto rid = get(url);
    ASSERT_RESOLVED(rid);
    auto refused = send(rid.value);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.value.get<std::string>().find("Couldn't connect"), std::string::npos) << refused.value;
    EXPECT_FALSE(send(rid.value).ok);  // reported once, then forgotten
    server.start();
}

TEST_F(HttpService, BoundsTheOpenRequests) {
    start_service({.max_open_requests = 2, .chunk_bytes = 1 << 20, .buffer_bytes = 4 << 20});
    const std::string url = server.url("a.brisko.localhost", "/bytes/10");
    auto first = get(url);
    auto second = get(url);
    ASSERT_RESOLVED(first);
    ASSERT_RESOLVED(second);
    auto third = get(url);
    EXPECT_FALSE(third.ok);
    EXPECT_NE(third.value.get<std::string>().find("too many open requests"), std::string::npos);
    ASSERT_RESOLVED(host.call("plugin:http|fetch_cancel", {{"rid", first.value}}));
    EXPECT_RESOLVED(get(url));
    for (const char* op : {"fetch", "fetch_send", "fetch_read_body", "fetch_cancel", "fetch_cancel_body"}) {
        const std::string command = std::string("plugin:http|") + op;
        EXPECT_TRUE(host.router().has(command)) << command;
        EXPECT_TRUE(host.config().grants.allows("main", command)) << command;
    }
}

}  // namespace
}  // namespace deskhost
