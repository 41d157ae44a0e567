// The proxy against a real HTTPS server on loopback: fetching, keeping the
// disk copy, falling back to it with the server stopped.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "mfe_proxy/cache_key.hpp"
#include "mfe_proxy/disk_copy.hpp"
#include "proxy_test_env.hpp"
#include "support/file_mode.hpp"

namespace deskhost::mfe_proxy {
namespace {

using testing::https_test_server;

// A missing file reads as an empty string. Both the JSON parser and decode_meta reject that, so an
// absent record still fails the test that reads it.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares the complete list, so an extra or missing header fails as well as a wrong value. The
// source is "network" for a fetched answer and "disk-fallback" for one read from the copy.
void expect_file_headers(const scheme_response& answer, const std::string& type, const std::string& source) {
    const header_list expected = {{"Content-Type", type},
                                  {"X-Mfe-Proxy-Cache", source},
                                  {"Cache-Control", "no-store"},
                                  {"Access-Control-Allow-Origin", "*"},
                                  {"Access-Control-Expose-Headers", "X-Mfe-Proxy-Cache"}};
    EXPECT_EQ(answer.headers, expected);
}

// Error answers carry no X-Mfe-Proxy-Cache header, which sets them apart from a failing status
// passed on from the server. Only the start of the body is compared, since what follows may be
// text from the system or the network library.
void expect_error_answer(const scheme_response& answer, int status, const std::string& body_prefix) {
    EXPECT_EQ(answer.status, status);
    EXPECT_EQ(answer.body.rfind(body_prefix, 0), 0U) << answer.body;
    const header_list expected = {{"Content-Type", "text/plain; charset=utf-8"}, {"Access-Control-Allow-Origin", "*"}};
    EXPECT_EQ(answer.headers, expected);
}

TEST(ProxyLoopback, FirstFetchKeepsACopyThatServesOffline) {
    https_test_server server;
    proxy_test_env env;
    // The mixed-case host must be lowered before hashing: the files are looked up below under the
    // key of the lower-case form, while path and query stay as written.
    const std::string url = server.url("A.Brisko.localhost", "/status/203?body=console.log(1)&type=text/javascript");
    const std::string normalised =
        server.url("a.brisko.localhost", "/status/203?body=console.log(1)&type=text/javascript");

    const scheme_response online = env.serve(url);
    EXPECT_EQ(online.status, 203);
    EXPECT_EQ(online.body, "console.log(1)");
    expect_file_headers(online, "text/javascript", "network");

    const std::string key = cache_key(normalised);
    const nlohmann::json meta = nlohmann::json::parse(read_text(env.folder() / (key + ".meta.json")));
    EXPECT_EQ(meta.at("status"), 203);
    EXPECT_EQ(meta.at("content_type"), "text/javascript");
    EXPECT_EQ(read_text(env.folder() / (key + ".body")), "console.log(1)");

    // From here a fetch can only fail, so the same request has to be answered from the two files
    // checked above.
    server.stop();
    const scheme_response offline = env.serve(url);
    EXPECT_EQ(offline.status, 203);
    // The record stores the number 203 and no reason phrase, so this text has to be derived from
    // the status.
    EXPECT_EQ(offline.status_text, "Non-Authoritative Information");
    EXPECT_EQ(offline.body, "console.log(1)");
    expect_file_headers(offline, "text/javascript", "disk-fallback");
}

TEST(ProxyLoopback, TheCopyAndItsFolderAreOwnerOnly) {
    const testing::permissive_umask umask;
    https_test_server server;
    proxy_test_env env;
    // Points at a subfolder of the fresh cache root, so that serving has to create both this level
    // and mfe-assets below it, each with mode 0700.
    env.config.app_cache_dir = env.cache_root.path() / "app-cache";
    // The host is already in lower case, so cache_key(url) gives the file names without a separate
    // normalised form.
    const std::string url = server.url("a.brisko.localhost", "/status/200?body=x");
    ASSERT_EQ(env.serve(url).status, 200);
    const std::filesystem::path folder = env.config.app_cache_dir / "mfe-assets";
    EXPECT_EQ(testing::permission_bits(env.config.app_cache_dir), 0700u);
    EXPECT_EQ(testing::permission_bits(folder), 0700u);
    EXPECT_EQ(testing::permission_bits(folder / (cache_key(url) + ".meta.json")), 0600u);
    EXPECT_EQ(testing::permission_bits(folder / (cache_key(url) + ".body")), 0600u);
}

TEST(ProxyLoopback, FailingAnswersPassThroughAndLeaveTheOldCopy) {
    https_test_server server;
    proxy_test_env env;
    // The server answers successive requests for this one URL with 200, 404 and 500, so all three
    // share a single key.
    const std::string url = server.url("cdn.brisko-cdn.localhost", "/sequence/x?s=200,404,500");

    EXPECT_EQ(env.serve(url).body, "answer 1 status 200");
    // Answer 2 arrives although a copy of answer 1 exists: the network is asked first, and a 404
    // from it does not bring back the copy.
    const scheme_response not_found = env.serve(url);
    EXPECT_EQ(not_found.status, 404);
    EXPECT_EQ(not_found.body, "answer 2 status 404");
    expect_file_headers(not_found, "text/plain", "network");
    EXPECT_EQ(env.serve(url).status, 500);

    server.stop();
    // Answer 1 is still there, so neither the 404 nor the 500 overwrote or removed the stored
    // pair.
    const scheme_response offline = env.serve(url);
    EXPECT_EQ(offline.status, 200);
    EXPECT_EQ(offline.body, "answer 1 status 200");
    EXPECT_EQ(header_value(offline, "X-Mfe-Proxy-Cache"), "disk-fallback");
}

TEST(ProxyLoopback, OfflineWithoutACopyAnswers502) {
    https_test_server server;
    proxy_test_env env;
    // Nothing requests this path before the server stops, so neither the network nor the disk can
    // answer it.
    const std::string url = server.url("a.quelso.localhost", "/files/never-fetched.js");
    server.stop();
    expect_error_answer(env.serve(url), 502, "mfeproxy: fetch falhou: ");
    // A failed fetch must leave no record behind, or a later request could find one with no real
    // answer behind it.
    EXPECT_FALSE(std::filesystem::exists(env.folder() / (cache_key(url) + ".meta.json")));
}

TEST(ProxyLoopback, ContentTypeRules) {
    https_test_server server;
    proxy_test_env env;
    struct type_case {
        std::string query;
        std::string served;
    };
    // A missing type and one with a non-ASCII byte both become application/javascript. An empty
    // type stays empty and is not replaced, and a usable one keeps its parameters.
    const type_case cases[] = {
        {"no_type=1", "application/javascript"},
        {"type=text%2Fjavascript%3B%20charset%3D%C3%A9", "application/javascript"},  // a non-ASCII byte
        {"type=", ""},
        {"type=text%2Fcss%3B%20charset%3Dutf-8", "text/css; charset=utf-8"},
    };
    for (const type_case& c : cases) {
        // The query is part of the hashed URL, so each case has its own record and cannot read the
        // previous one's.
        const std::string url = server.url("brisko.localhost", "/status/200?body=x&" + c.query);
        const scheme_response answer = env.serve(url);
        EXPECT_EQ(header_value(answer, "Content-Type"), c.served) << c.query;
        // In the row that expects an empty type, comparing values is not enough to show that the
        // header was sent at all.
        EXPECT_TRUE(has_header(answer, "Content-Type")) << c.query;
        const auto meta = decode_meta(read_text(env.folder() / (cache_key(url) + ".meta.json")));
        ASSERT_TRUE(meta.has_value()) << c.query;
        // The record holds the type after these rules were applied, so an offline answer carries
        // the same one as the online answer.
        EXPECT_EQ(meta->content_type, c.served) << c.query;
    }
}

TEST(ProxyLoopback, FollowsRedirectsOnlyWithinTheAllowList) {
    https_test_server server;
    proxy_test_env env;
    const std::string inside = server.url("b.varnoq.localhost", "/status/200?body=moved");
    const std::string outside = server.url("a.outside.localhost", "/status/200?body=foreign");
    // The target is encoded because it travels as a query value; its own ? and & would otherwise
    // be read as part of the redirect request.
    const auto redirect_to = [&](const std::string& to) {
        return server.url("a.brisko.localhost", "/redirect?to=" + proxy_test_env::encode_component(to));
    };

    const scheme_response followed = env.serve(redirect_to(inside));
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, "moved");
    EXPECT_EQ(header_value(followed, "X-Mfe-Proxy-Cache"), "network");

    // The second target uses the host family that was followed above, but over plain http, so an
    // allowed host alone is not enough. In both cases the page gets the 302 itself and no body is
    // stored.
    for (const std::string& target : {outside, std::string("http://b.varnoq.localhost:1/x.js")}) {
        const std::string url = redirect_to(target);
        const scheme_response refused = env.serve(url);
        EXPECT_EQ(refused.status, 302) << target;
        EXPECT_EQ(header_value(refused, "X-Mfe-Proxy-Cache"), "network");
        EXPECT_FALSE(std::filesystem::exists(env.folder() / (cache_key(url) + ".body")));
    }
    // Checks the server's own log: the outside address leads to this same server, so a request
    // sent there and then discarded would still show up.
    for (const nlohmann::json& request : server.requests()) {
        EXPECT_NE(request.at("url").get<std::string>(), "/status/200?body=foreign");
    }

    // The limit is inclusive: a chain of 10 redirects reaches its end, and one of 11 is refused.
    EXPECT_EQ(env.serve(server.url("a.brisko.localhost", "/redirect-chain/10")).body, "end of chain");
    expect_error_answer(env.serve(server.url("a.brisko.localhost", "/redirect-chain/11")), 502,
                        "mfeproxy: fetch falhou: too many redirects (more than 10)");
}

TEST(ProxyLoopback, NetworkFailuresOtherThanAStoppedServer) {
    https_test_server rogue({{}, true});
    https_test_server server;
    proxy_test_env env;
    // A certificate from an unknown CA is a failed fetch, never a silent pass.
    expect_error_answer(env.serve(rogue.url("a.brisko.localhost", "/status/200")), 502, "mfeproxy: fetch falhou: ");
    // The body limit.
    env.config.limits.max_body_bytes = 1000;
    // The changed limit applies to the next call on the same env. An oversized body is reported as
    // a failed read, with a different prefix from a failed fetch.
    expect_error_answer(env.serve(server.url("a.brisko.localhost", "/bytes/5000")), 502,
                        "mfeproxy: leitura do body falhou: body larger than 1000 bytes");
    // A body of exactly 1000 bytes still passes; the limit refuses only what is larger.
    EXPECT_EQ(env.serve(server.url("a.brisko.localhost", "/bytes/1000")).body.size(), 1000U);
}

TEST(ProxyLoopback, StreamedBodiesArriveWhole) {
    https_test_server server;
    proxy_test_env env;
    const scheme_response answer = env.serve(server.url("a.brisko.localhost", "/slow?chunks=4&delay=50&size=1000"));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body.size(), 4000U);
    // Four chunks of 1000 bytes make 4000, and the fourth starts at offset 3000. Finding "ddd"
    // there shows that the chunks were joined in order.
    EXPECT_EQ(answer.body.substr(3000, 3), "ddd");
}

TEST(ProxyLoopback, AnUnservableStoredRecordAnswers502) {
    https_test_server server;
    proxy_test_env env;
    const std::string url = server.url("a.brisko.localhost", "/status/200?body=x");
    // Fetched once online so that the folder, the record and a body exist before the record is
    // edited.
    ASSERT_EQ(env.serve(url).status, 200);
    server.stop();
    const std::filesystem::path meta = env.folder() / (cache_key(url) + ".meta.json");
    // decode_meta accepts any status up to 65535, so 42 gets through reading and fails only when
    // the answer is built. The \n in the second type is a JSON escape that becomes a real line
    // break, which a header value cannot hold. Neither record has body keys, so the body itself
    // raises no objection.
    for (const char* edited : {R"({"status":42,"content_type":"text/plain"})",
                               R"({"status":200,"content_type":"text/plain\nX-Injected: 1"})"}) {
        nlohmann::json record = nlohmann::json::parse(edited);
        record["url"] = url;  // the record is this URL's; only its status or type is unservable
        std::ofstream(meta, std::ios::binary | std::ios::trunc) << record.dump();
        expect_error_answer(env.serve(url), 502, "mfeproxy: falha ao montar resposta");
    }
    // Cut-off JSON cannot be read at all. That counts as having no copy, so the answer is the
    // fetch failure and not the one about building the response.
    std::ofstream(meta, std::ios::binary | std::ios::trunc) << "{\"status\":200";
    expect_error_answer(env.serve(url), 502, "mfeproxy: fetch falhou: ");
}

// Two allowed URLs forced onto one key: the second one's copy (written here
// directly, as its fetch would) is never served offline for the first.
TEST(ProxyLoopback, AnotherUrlsCopyUnderTheSameKeyIsNotServed) {
    https_test_server server;
    proxy_test_env env;
    const std::string url = server.url("a.brisko.localhost", "/status/200?body=own()&type=text/javascript");
    const std::string colliding = server.url("b.quelso.localhost", "/status/200?body=foreign()");
    ASSERT_EQ(env.serve(url).body, "own()");
    server.stop();
    // Uses the proxy's own folder and body limit, so what is stored here is what the proxy reads.
    const disk_copy copy(env.folder(), env.config.limits.max_body_bytes);
    // Files the pair under the first URL's key while the record names the other URL, which is the
    // state a real key collision would leave.
    ASSERT_TRUE(copy.store(cache_key(url), colliding, {200, "text/javascript", "foreign()"}).empty());
    expect_error_answer(env.serve(url), 502, "mfeproxy: fetch falhou: ");

    // A record that names no URL (an older version's) is not served either.
    std::ofstream(env.folder() / (cache_key(url) + ".meta.json"), std::ios::binary | std::ios::trunc)
        << R"({"status":200,"content_type":"text/javascript"})";
    // The body is rewritten as well, so that the pair is complete and only the lack of a URL
    // speaks against it.
    std::ofstream(env.folder() / (cache_key(url) + ".body"), std::ios::binary | std::ios::trunc) << "foreign()";
    expect_error_answer(env.serve(url), 502, "mfeproxy: fetch falhou: ");

    // Its own copy again: served.
    ASSERT_TRUE(copy.store(cache_key(url), url, {200, "text/javascript", "own()"}).empty());
    // The same key works again once the record names this URL, so the earlier refusals left
    // nothing behind that blocks it.
    const scheme_response offline = env.serve(url);
    EXPECT_EQ(offline.body, "own()");
    EXPECT_EQ(header_value(offline, "X-Mfe-Proxy-Cache"), "disk-fallback");
}

TEST(ProxyLoopback, CacheFolderProblemsAnswer502) {
    https_test_server server;
    proxy_test_env env;
    const std::string url = server.url("a.brisko.localhost", "/status/200?body=x");

    // A plain file stands where the cache folder should be, so creating mfe-assets below it fails.
    // The server keeps running throughout, which shows that a folder problem is reported even when
    // the network could have answered.
    const std::filesystem::path file = env.cache_root.path() / "a-file";
    std::ofstream(file) << "x";
    env.config.app_cache_dir = file;
    expect_error_answer(
        env.serve(url), 502,
        "mfeproxy: falha ao criar dir de cache " + (file / "mfe-assets").string() + ": Not a directory");

    // An empty path counts as a cache folder that could not be found, and has its own message.
    env.config.app_cache_dir.clear();
    expect_error_answer(env.serve(url), 502, "mfeproxy: nao foi possivel resolver app_cache_dir: ");
}

// A process fetching the same URL over and over, killed at random moments;
// the server answers A and B bodies in turn. Whatever is on disk afterwards
// must serve as a whole A or a whole B.
TEST(ProxyLoopback, KillingTheHostDuringWritesNeverServesAMismatchedPair) {
    https_test_server server;
    proxy_test_env env;
    const std::string url = server.url("a.brisko.localhost", "/alternate/kill?size=400000");
    const std::string key = cache_key(url);
    const disk_copy copy(env.folder(), env.config.limits.max_body_bytes);
    // Type and body must agree: text/a goes with 400000 times A, text/b with 400000 times B.
    // Either type beside the other body is the mix this test looks for.
    const auto check_pair = [](const stored_file& file) {
        const bool is_a = file.content_type == "text/a" && file.body == std::string(400000, 'A');
        const bool is_b = file.content_type == "text/b" && file.body == std::string(400000, 'B');
        return file.status == 200 && (is_a || is_b);
    };
    // Also makes sure that a complete A pair exists before the first child is started.
    ASSERT_EQ(header_value(env.serve(url), "Content-Type"), "text/a");  // the first pair
    std::mt19937 random(7);
    std::set<std::string> types_seen;
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot return into the test runner; the
            // SIGKILL below is its only intended end.
            for (;;) {
                (void)env.serve(url);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 300)(random)));
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the pair is read, or its last write could still change the
        // files during the load.
        waitpid(child, &status, 0);
        // A refused pair is acceptable after a kill, so only a pair that does load is compared.
        if (const auto loaded = copy.load(key, url); loaded) {
            EXPECT_TRUE(check_pair(*loaded)) << "round " << round;
            types_seen.insert(loaded->content_type);
        }
    }
    // The killed processes did replace the pair: both bodies were seen.
    EXPECT_EQ(types_seen.size(), 2U);

    // With the network down, a usable copy on disk must be served, exactly as
    // stored; only without one is the answer the fetch failure.
    const auto on_disk = copy.load(key, url);
    server.stop();
    const scheme_response offline = env.serve(url);
    // Which branch runs depends on where the last kill fell. The answer must agree with what the
    // direct load found just before the server stopped.
    if (on_disk) {
        EXPECT_TRUE(check_pair(*on_disk));
        ASSERT_NE(offline.status, 502) << offline.body;
        EXPECT_EQ(header_value(offline, "X-Mfe-Proxy-Cache"), "disk-fallback");
        EXPECT_EQ(header_value(offline, "Content-Type"), on_disk->content_type);
        // Compared inside EXPECT_TRUE so that a failure does not print two bodies of 400000 bytes.
        EXPECT_TRUE(offline.body == on_disk->body) << "not the body on disk";
    } else {
        EXPECT_EQ(offline.status, 502);
        EXPECT_EQ(offline.body.rfind("mfeproxy: fetch falhou: ", 0), 0U);
    }
}

// The handler as the platform calls it: many requests at once, the same URL
// among them, refusals answered at once, each request answered exactly once.
class recording_dispatcher : public main_dispatcher {
public:
    // Runs the task at once on the calling thread, as the test has no main loop. A task posted
    // from a worker therefore runs on that worker, which is one reason the results below need a
    // mutex.
    void post(std::function<void()> task) override { task(); }
};

TEST(ProxyHandler, AnswersManyConcurrentRequestsExactlyOnce) {
    https_test_server server;
    proxy_test_env env;
    recording_dispatcher main;
    task_pool tasks(4);
    event_hub events;
    app_dirs dirs;
    dirs.cache = env.cache_root.path();
    const user_dirs user{};
    host_runtime runtime{main, tasks, events, dirs, user};
    const scheme_handler handler = make_mfe_proxy_handler(env.config, runtime);

    std::mutex mutex;
    std::condition_variable all_answered;
    // One counter per request, so that a double answer to one and a missing answer to another
    // cannot cancel out in the total.
    std::vector<int> answers_per_request(24, 0);
    std::vector<scheme_response> responses(24);
    int answered = 0;
    for (int i = 0; i < 24; ++i) {
        // Three kinds in turn, eight of each: i = 0, 3, 6 and so on repeat a single URL, i = 1, 4,
        // 7 have a URL each that echoes i, and i = 2, 5, 8 use plain http and are refused.
        std::string target = i % 3 == 0   ? server.url("a.brisko.localhost", "/bytes/65536")
                             : i % 3 == 1 ? server.url("a.brisko.localhost", "/status/200?body=" + std::to_string(i))
                                          : "http://a.brisko.localhost/refused.js";
        // The index is captured by value because the loop moves on before the answer comes. The
        // rest is captured by reference and must outlive every answer.
        scheme_responder responder([&, i](scheme_response response) {
            std::lock_guard lock(mutex);
            ++answers_per_request[static_cast<std::size_t>(i)];
            responses[static_cast<std::size_t>(i)] = std::move(response);
            ++answered;
            all_answered.notify_all();
        });
        // The target is encoded into a single path segment, so the outer ?ignored=1 stays apart
        // from it. Were it appended to the target, the echo for i = 1 would no longer be just "1".
        handler({"mfeproxy://proxy/" + proxy_test_env::encode_component(target) + "?ignored=1", "GET", {}, "", ""},
                responder);
        if (i % 3 == 2) {
            EXPECT_TRUE(responder.answered()) << "refusals are answered before the handler returns";
        }
    }
    std::unique_lock lock(mutex);
    // The wait releases the mutex so that callbacks can record their answers, and the predicate
    // covers those that came before it began. The time limit turns a lost answer into a failure
    // instead of a hang.
    ASSERT_TRUE(all_answered.wait_for(lock, std::chrono::seconds(60), [&] { return answered == 24; }));
    // The lock is still held here, so reading the results cannot race with a late callback.
    for (int i = 0; i < 24; ++i) {
        const auto index = static_cast<std::size_t>(i);
        EXPECT_EQ(answers_per_request[index], 1);
        EXPECT_EQ(responses[index].status, i % 3 == 2 ? 403 : 200) << responses[index].body;
        if (i % 3 == 0) {
            EXPECT_EQ(responses[index].body.size(), 65536U);
        } else if (i % 3 == 1) {
            EXPECT_EQ(responses[index].body, std::to_string(i));
        }
    }
}

}  // namespace
}  // namespace deskhost::mfe_proxy
