// Side-by-side timings of the mfeproxy scheme on a 1 MiB bundle from the
// loopback HTTPS test server:
//   - through the proxy handler (check, fetch, answer; the copy is written
//     after the answer and kept out of the timing) against
//     a direct libcurl fetch of the same file with a fresh handle each time;
//   - with the server stopped, the disk-fallback answer against reading the
//     stored body file.
// Rounds alternate between the two sides so machine noise hits both alike.
// Usage: mfe_proxy_bench [rounds] [folder for the disk copy; default: the build folder]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <numeric>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "framework/host_runtime.hpp"
#include "mfe_proxy/cache_key.hpp"
#include "mfe_proxy/mfe_proxy.hpp"
#include "support/https_test_server.hpp"
#include "support/temp_dir.hpp"

namespace {

using namespace deskhost;
using clock_type = std::chrono::steady_clock;

constexpr std::size_t bundle_size = 1024 * 1024;

struct inline_dispatcher : main_dispatcher {
    void post(std::function<void()> task) override { task(); }
};

struct samples {
    std::vector<double> ms;
    [[nodiscard]] double median() const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
    [[nodiscard]] double mean() const {
        return ms.empty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    }
};

double time_ms(const std::function<void()>& work) {
    const auto start = clock_type::now();
    work();
    return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

std::string encode_component(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) != 0 ||
            std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos) {
            out.push_back(static_cast<char>(c));
        } else {
            out += {'%', digits[c >> 4], digits[c & 0xF]};
        }
    }
    return out;
}

size_t append(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

std::string direct_fetch(const std::string& url, const std::string& ca_file) {
    std::string body;
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_CAINFO, ca_file.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    return body;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void print(const char* label, const samples& s) {
    std::printf("  %-28s median %8.2f ms   mean %8.2f ms\n", label, s.median(), s.mean());
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    testing::temp_dir files;
    {
        std::string bundle(bundle_size, '\0');
        for (std::size_t i = 0; i < bundle.size(); ++i) {
            bundle[i] = static_cast<char>("abcdefghijklmnopqrstuvwxyz;\n"[i % 28]);
        }
        std::ofstream(files.path() / "bundle.js", std::ios::binary) << bundle;
    }
    testing::https_test_server server({files.path(), false});
    const std::string ca_file = testing::test_certificates().ca_file.string();
    const std::string url = server.url("cdn.brisko.localhost", "/files/bundle.js");

    // The disk copy goes to the build folder, a real disk, not a memory file system.
    const std::filesystem::path cache = argc > 2 ? std::filesystem::path(argv[2]) / "deskhost-bench-cache"
                                                 : std::filesystem::path(DESKHOST_TEST_BINARY_DIR) / "bench-cache";
    std::filesystem::remove_all(cache);
    auto session = net::net_session::create({testing::test_certificates().ca_file, std::nullopt});
    auto allowed =
        net::allow_list::create({"brisko.localhost", "varnoq.localhost", "brisko-cdn.localhost", "quelso.localhost"});
    if (!session || !allowed) {
        std::fprintf(stderr, "setup failed\n");
        return 1;
    }
    inline_dispatcher main_thread;
    // One worker, so that draining it (below) waits for the copy of the last
    // request, which is written after its answer.
    task_pool tasks(1);
    event_hub events;
    app_dirs dirs;
    dirs.cache = cache;
    const user_dirs user{};
    host_runtime runtime{main_thread, tasks, events, dirs, user};
    const scheme_handler handler = mfe_proxy::make_mfe_proxy_handler({*allowed, cache, *session, {}}, runtime);
    const std::string proxy_uri = "mfeproxy://proxy/" + encode_component(url);

    bool all_ok = true;
    const auto drain = [&] {
        std::promise<void> done;
        tasks.submit([&] { done.set_value(); });
        done.get_future().wait();
    };
    const auto through_proxy = [&](const char* expected_source) {
        std::promise<scheme_response> answer;
        handler({proxy_uri, "GET", {}, ""},
                scheme_responder([&](scheme_response r) { answer.set_value(std::move(r)); }));
        const scheme_response r = answer.get_future().get();
        std::string source;
        for (const auto& [name, value] : r.headers) {
            if (name == "X-Mfe-Proxy-Cache") {
                source = value;
            }
        }
        all_ok = all_ok && r.status == 200 && r.body.size() == bundle_size && source == expected_source;
    };
    const auto direct = [&] { all_ok = all_ok && direct_fetch(url, ca_file).size() == bundle_size; };
    const std::filesystem::path body_file = cache / "mfe-assets" / (mfe_proxy::cache_key(url) + ".body");
    const auto read_body = [&] { all_ok = all_ok && read_file(body_file).size() == bundle_size; };

    for (int i = 0; i < 3; ++i) {  // warm-up: page cache, TLS libraries, node's JIT
        through_proxy("network");
        direct();
    }
    samples proxy_network;
    samples direct_curl;
    for (int i = 0; i < rounds; ++i) {
        proxy_network.ms.push_back(time_ms([&] { through_proxy("network"); }));
        drain();  // the disk copy is written after the answer; keep it out of the next timing
        direct_curl.ms.push_back(time_ms(direct));
    }

    server.stop();
    for (int i = 0; i < 3; ++i) {
        through_proxy("disk-fallback");
        read_body();
    }
    samples proxy_fallback;
    samples file_read;
    for (int i = 0; i < rounds; ++i) {
        proxy_fallback.ms.push_back(time_ms([&] { through_proxy("disk-fallback"); }));
        file_read.ms.push_back(time_ms(read_body));
    }
    std::filesystem::remove_all(cache);

    std::printf("mfeproxy benchmark: 1 MiB bundle, loopback HTTPS, %d rounds side by side\n", rounds);
    print("proxy, network (to answer)", proxy_network);
    print("direct libcurl fetch", direct_curl);
    std::printf("  ratio proxy/direct           %.2f (target <= 1.30)\n",
                proxy_network.median() / direct_curl.median());
    print("proxy, disk-fallback", proxy_fallback);
    print("read the body file", file_read);
    std::printf("  ratio fallback/read          %.2f\n", proxy_fallback.median() / file_read.median());
    std::printf("  ratio fallback/network path  %.2f (must be <= 1.00)\n",
                proxy_fallback.median() / proxy_network.median());
    if (!all_ok) {
        std::fprintf(stderr, "some answers were not the expected 1 MiB bundle\n");
        return 1;
    }
    return 0;
}
