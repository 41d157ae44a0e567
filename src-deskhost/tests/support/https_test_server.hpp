#pragma once

// A real HTTPS server on loopback for GoogleTest: a Node process running
// https_test_server.mjs (see that file for its routes), with certificates of a
// test CA made once per build directory by make_test_pki.sh.
//
// Its certificate covers localhost, 127.0.0.1, ::1 and, for each of
// brisko.localhost, varnoq.localhost, brisko-cdn.localhost, quelso.localhost
// and outside.localhost, the name and its one-label subdomains. libcurl
// resolves every *.localhost name to loopback by itself.
//
//   deskhost::testing::https_test_server server;
//   std::string url = server.url("a.brisko.localhost", "/bytes/1024");
//   ... trust deskhost::testing::test_certificates().ca_file ...
//   server.wait_for_requests("/hold/x");  // the server saw the request
//   server.release("x");                  // and now answers it
//   server.stop();   // the network is down: connections are refused
//   server.start();  // back, on the same port
//
// Failures to start throw std::runtime_error (GoogleTest reports them).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

#include <nlohmann/json.hpp>

namespace deskhost::testing {

struct test_pki {
    std::filesystem::path ca_file;      // the CA to trust
    std::filesystem::path server_cert;  // leaf signed by ca_file
    std::filesystem::path server_key;
    std::filesystem::path rogue_ca_file;  // a CA nobody trusts
    std::filesystem::path rogue_cert;     // leaf for the same names, signed by the rogue CA
    std::filesystem::path rogue_key;
};

// The certificates, made on first use in <test binary dir>/test-pki.
const test_pki& test_certificates();

class https_test_server {
public:
    struct options {
        std::filesystem::path files_dir;  // served under /files/
        bool rogue_certificate = false;   // present the leaf of the untrusted CA
    };

    https_test_server();
    explicit https_test_server(options opts);
    ~https_test_server();

    https_test_server(const https_test_server&) = delete;
    https_test_server& operator=(const https_test_server&) = delete;
    https_test_server(https_test_server&&) = delete;
    https_test_server& operator=(https_test_server&&) = delete;

    [[nodiscard]] std::uint16_t port() const { return m_port; }
    [[nodiscard]] bool running() const { return m_pid > 0; }

    // "https://{host}:{port}{path}"
    [[nodiscard]] std::string url(std::string_view host, std::string_view path) const;

    // Stops the process; connections to the port are refused from then on.
    void stop();
    // Starts again on the same port.
    void start();

    // The requests seen since the last start, as [{"method", "url"}].
    [[nodiscard]] nlohmann::json requests() const;

    // Waits until the server has seen `count` requests whose URL (path and
    // query) starts with `url_prefix`; false when `within` passed first.
    [[nodiscard]] bool wait_for_requests(std::string_view url_prefix, std::size_t count = 1,
                                         std::chrono::milliseconds within = std::chrono::seconds(20)) const;
    // Answers the requests held by /hold/<name>; returns how many there were.
    std::size_t release(std::string_view name) const;
    // The most requests the server had in progress at one time since its start.
    [[nodiscard]] std::size_t most_at_once() const;

private:
    [[nodiscard]] nlohmann::json control(const std::string& path) const;

    options m_options;
    std::uint16_t m_port = 0;
    pid_t m_pid = -1;
    int m_stdin = -1;  // write end of the server's stdin
};

}  // namespace deskhost::testing
