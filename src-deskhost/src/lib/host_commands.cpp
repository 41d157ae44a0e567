/*
 * Provides the host's own three commands and the functions behind them. register_host_commands
 * wraps each function in a handler that either resolves with its value or rejects with its error
 * message. The handlers own what they need, the log sink and the resource directory, because both
 * are moved into them at registration.
 */
#include "lib/host_commands.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "framework/invoke_args.hpp"
#include "lib/host_config.hpp"
#include "support/log_text.hpp"
#include "support/utf8.hpp"

namespace deskhost {

std::string webview_log_line(std::string_view level, std::string_view message) {
    // Both texts come from the page: escaped, a line break or a terminal
    // escape sequence in them cannot forge or hide host log lines.
    std::string line = "[webview:";
    // The newline is added after escaping, so it stays the one real line break in the result.
    line.append(escape_for_log(level)).append("] ").append(escape_for_log(message)).append("\n");
    return line;
}

std::string host_name() {
    // HOST_NAME_MAX is 64 on Linux; a larger buffer covers other kernels.
    char buffer[256] = {};
    // One byte less than the buffer is offered, because gethostname need not terminate a name it
    // cuts short. The last byte therefore keeps its initial zero.
    if (::gethostname(buffer, sizeof buffer - 1) != 0) {
        return {};
    }
    return make_valid_utf8(std::string_view(buffer, ::strnlen(buffer, sizeof buffer)));
}

result<std::string> read_distribution(const result<std::filesystem::path>& resource_dir) {
    // An unresolved directory does not stop start-up; it becomes a rejection each time the page
    // asks for the file.
    if (!resource_dir) {
        return fail(error_category::not_found,
                    "não foi possível resolver o recurso distribution.json: " + resource_dir.error().message);
    }
    const std::filesystem::path path = *resource_dir / "distribution.json";
    const auto read_failure = [&](const std::string& reason) {
        return fail(error_category::io, "não foi possível ler " + path.string() + ": " + reason);
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Saved at once, since building the message below may itself change errno.
        const int code = errno;
        return read_failure(std::system_category().message(code) + " (os error " + std::to_string(code) + ")");
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        return read_failure("read error");
    }
    std::string text = buffer.str();
    // Unlike host_name, which repairs bad bytes, this refuses the whole file, so the page gets
    // either the exact text or an error.
    if (!is_valid_utf8(text)) {
        return read_failure("stream did not contain valid UTF-8");
    }
    return text;
}

void register_host_commands(invoke_router& router, result<std::filesystem::path> resource_dir, log_line_sink log) {
    router.add(command_host_name,
               [](const invoke_call&, const invoke_responder& responder) { responder.resolve(host_name()); });
    router.add(command_webview_log, [log = std::move(log)](const invoke_call& call, const invoke_responder& responder) {
        invoke_args args(call);
        auto level = args.string("level");
        if (!level) {
            responder.reject(level.error().message);
            return;
        }
        auto message = args.string("message");
        if (!message) {
            responder.reject(message.error().message);
            return;
        }
        // An empty sink drops the line, but the arguments are still checked and the call still
        // resolves.
        if (log) {
            log(webview_log_line(*level, *message));
        }
        responder.resolve(nullptr);
    });
    // The directory is fixed at registration, while the file is read again on every call, so a
    // changed file shows at the next call.
    router.add(command_read_distribution,
               [dir = std::move(resource_dir)](const invoke_call&, const invoke_responder& responder) {
                   auto text = read_distribution(dir);
                   if (text) {
                       responder.resolve(std::move(*text));
                   } else {
                       responder.reject(text.error().message);
                   }
               });
}

}  // namespace deskhost
