/*
 * Runs a Node server as a child process and talks to it over two pipes and HTTPS. Starting makes
 * the certificates if needed, spawns the child and reads its port from stdout; the query methods
 * then fetch JSON from its control routes through one shared helper. The process id tells whether
 * a server is running, and the port is kept through a stop so that the next start can ask for it
 * again. The control calls need a running server.
 */
#include "support/https_test_server.hpp"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <curl/curl.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. Handing it to the spawn calls gives the children
// this process's environment.
extern char** environ;

namespace deskhost::testing {

namespace {

const std::filesystem::path support_dir = std::filesystem::path(DESKHOST_REPO_ROOT) / "src-deskhost/tests/support";

// Only builds paths, in the field order of test_pki; it does not check that the files exist.
test_pki pki_in(const std::filesystem::path& dir) {
    return {dir / "ca.pem",       dir / "server.pem", dir / "server.key",
            dir / "rogue-ca.pem", dir / "rogue.pem",  dir / "rogue.key"};
}

// Returns the exit code, or -1 when the program could not be started or was ended by a signal. The
// raw pointers borrow from argv, which must stay unchanged until the spawn, and the list has to
// end with a null.
int run_and_wait(const std::vector<std::string>& argv) {
    std::vector<char*> raw;
    for (const std::string& arg : argv) {
        raw.push_back(const_cast<char*>(arg.c_str()));
    }
    raw.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, raw[0], nullptr, nullptr, raw.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so only that error is retried.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// libcurl may deliver one body in several calls, so each piece is appended. Returning anything but
// the full byte count would make it abort the transfer.
size_t append_to_string(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

const test_pki& test_certificates() {
    static std::once_flag once;
    static test_pki pki;
    // If the function throws, the flag stays unset and the next caller tries again. Callers on
    // other threads wait until the paths are filled in.
    std::call_once(once, [] {
        const std::filesystem::path dir = std::filesystem::path(DESKHOST_TEST_BINARY_DIR) / "test-pki";
        if (!std::filesystem::exists(dir / "rogue.key")) {
            // Made aside and renamed into place, so test binaries that start
            // at the same time never see half a set.
            const std::filesystem::path staging = dir.string() + ".tmp-" + std::to_string(static_cast<long>(getpid()));
            // Clears what an earlier process with the same id may have left.
            std::filesystem::remove_all(staging);
            if (run_and_wait({"sh", (support_dir / "make_test_pki.sh").string(), staging.string()}) != 0) {
                throw std::runtime_error("make_test_pki.sh failed (is openssl installed?)");
            }
            std::error_code ec;
            // Renaming onto a folder that already has files in it fails, so the process that comes
            // second keeps the first one's set and drops its own. After a successful rename the
            // staging name is gone and the removal does nothing.
            std::filesystem::rename(staging, dir, ec);
            std::filesystem::remove_all(staging, ec);  // another process won the race
        }
        pki = pki_in(dir);
    });
    return pki;
}

https_test_server::https_test_server() : https_test_server(options{}) {}

https_test_server::https_test_server(options opts) : m_options(std::move(opts)) {
    // If this throws, the destructor does not run, so start itself has to end a child that never
    // reported its port.
    start();
}

https_test_server::~https_test_server() {
    stop();
}

std::string https_test_server::url(std::string_view host, std::string_view path) const {
    return "https://" + std::string(host) + ":" + std::to_string(m_port) + std::string(path);
}

void https_test_server::start() {
    if (running()) {
        return;
    }
    const test_pki& pki = test_certificates();
    // The first start passes port 0 and learns the real one from the child; later starts pass the
    // remembered port.
    std::vector<std::string> argv = {
        "node",   (support_dir / "https_test_server.mjs").string(),
        "--cert", (m_options.rogue_certificate ? pki.rogue_cert : pki.server_cert).string(),
        "--key",  (m_options.rogue_certificate ? pki.rogue_key : pki.server_key).string(),
        "--port", std::to_string(m_port),
    };
    if (!m_options.files_dir.empty()) {
        argv.insert(argv.end(), {"--files", m_options.files_dir.string()});
    }
    std::vector<char*> raw;
    for (const std::string& arg : argv) {
        raw.push_back(const_cast<char*>(arg.c_str()));
    }
    raw.push_back(nullptr);

    // stdout tells the port; stdin is a pipe only this process writes to,
    // so the server exits by itself when the test binary dies.
    int out[2];
    int in[2];
    // Close-on-exec keeps the parent's pipe ends out of the child. If the child inherited the
    // write end of its own stdin, it would never see that pipe close. The copies made on its stdin
    // and stdout do not carry the flag.
    if (pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    if (pipe2(in, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    // The spawn call returns its error number instead of setting errno, hence strerror(spawned)
    // below.
    const int spawned = posix_spawnp(&m_pid, "node", &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies by now. Keeping this write end open would hide the child's exit
    // from the read loop, which would then wait out the full deadline.
    close(out[1]);
    close(in[0]);
    m_stdin = in[1];
    if (spawned != 0) {
        close(out[0]);
        // A failed spawn leaves the id unspecified, and running() relies on it.
        m_pid = -1;
        throw std::runtime_error("cannot start node: " + std::string(std::strerror(spawned)));
    }

    // Wait for "listening <port>\n", at most 15 s.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        // Waiting in slices of 100 ms lets the loop look at the deadline again while the child is
        // silent. The line may also come in pieces, so it is collected until its newline.
        pollfd fd{out[0], POLLIN, 0};
        if (poll(&fd, 1, 100) > 0) {
            char buf[128];
            const ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) {
                break;
            }
            line.append(buf, static_cast<std::size_t>(n));
        }
    }
    close(out[0]);
    const std::string prefix = "listening ";
    // The newline proves that the number is complete; half a line could give a wrong port. For
    // "listening 40123\n" the prefix is 10 characters long, and stoi reads 40123 and stops at the
    // newline.
    if (line.rfind(prefix, 0) != 0 || line.find('\n') == std::string::npos) {
        stop();
        throw std::runtime_error("the test server did not start: \"" + line + "\"");
    }
    m_port = static_cast<std::uint16_t>(std::stoi(line.substr(prefix.size())));
}

void https_test_server::stop() {
    if (!running()) {
        return;
    }
    kill(m_pid, SIGTERM);
    close(m_stdin);
    m_stdin = -1;
    int status = 0;
    // Blocks until the child is gone, so its port is closed when this returns and no zombie
    // process remains.
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

nlohmann::json https_test_server::control(const std::string& path) const {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        throw std::runtime_error("curl_easy_init failed");
    }
    std::string body;
    const std::string target = url("localhost", path);
    const test_pki& pki = test_certificates();
    // The CA has to match the certificate that start chose, or verification would fail on the
    // server's own control routes.
    const std::string ca = (m_options.rogue_certificate ? pki.rogue_ca_file : pki.ca_file).string();
    curl_easy_setopt(easy, CURLOPT_URL, target.c_str());
    curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, append_to_string);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(easy);
    // Released before the result is checked, so the throw below does not leak the handle.
    curl_easy_cleanup(easy);
    if (code != CURLE_OK) {
        throw std::runtime_error("cannot ask the test server for " + path + ": " + curl_easy_strerror(code));
    }
    return nlohmann::json::parse(body);
}

nlohmann::json https_test_server::requests() const {
    return control("/__requests");
}

bool https_test_server::wait_for_requests(std::string_view url_prefix, std::size_t count,
                                          std::chrono::milliseconds within) const {
    // Escaping keeps a query inside the prefix from being read as parameters of the control route:
    // "/a?b=1&c" becomes "%2Fa%3Fb%3D1%26c". The buffer belongs to libcurl and goes back through
    // curl_free.
    char* escaped = curl_easy_escape(nullptr, url_prefix.data(), static_cast<int>(url_prefix.size()));
    const std::string prefix = escaped == nullptr ? std::string() : std::string(escaped);
    curl_free(escaped);
    // The waiting happens in the server, which holds back its answer. The control call sets no
    // time limit of its own that could cut a long wait short.
    return control("/__seen?prefix=" + prefix + "&count=" + std::to_string(count) +
                   "&within=" + std::to_string(within.count()))
        .get<bool>();
}

std::size_t https_test_server::release(std::string_view name) const {
    // The name goes into the path unescaped, so it must already be valid in a URL.
    return control("/__release/" + std::string(name)).get<std::size_t>();
}

std::size_t https_test_server::most_at_once() const {
    return control("/__most_at_once").get<std::size_t>();
}

}  // namespace deskhost::testing
