/*
 * Connects the path commands of the invoke channel to the text functions and the directory lookup.
 * Each handler reads its arguments, returns the first argument error it meets, and otherwise
 * computes a JSON result that is answered within the same call. Commands that take only a path
 * share one helper, which is itself built on the general one. The handlers keep references to the
 * runtime's directory sets, so the runtime must outlive them.
 */
#include "services/paths/path_service.hpp"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "framework/invoke_args.hpp"
#include "services/common/service_reply.hpp"
#include "services/paths/base_directory.hpp"
#include "services/paths/posix_path.hpp"

namespace deskhost {

namespace {

// Reads a required array argument. One element that is not a string fails the whole list, so no
// caller works with a partial one.
result<std::vector<std::string>> string_list(const invoke_args& args, std::string_view key) {
    auto list = args.array(key);
    if (!list) {
        return fail(list.error());
    }
    std::vector<std::string> out;
    for (const json& item : *list) {
        if (!item.is_string()) {
            return fail(args.argument_error(key, "expected an array of strings"));
        }
        out.push_back(item.get<std::string>());
    }
    return out;
}

// Registers `command`, whose answer is computed from its arguments at once.
template <typename Compute>
void add_computed(invoke_router& router, const char* command, Compute compute) {
    // `compute` is copied into the handler because the handler outlives this call.
    router.add(command, [compute](const invoke_call& call, const invoke_responder& responder) {
        answer(responder, compute(invoke_args(call)));
    });
}

// Registers `command` taking {path} and answering `operation(path)`.
template <typename Operation>
void add_on_path(invoke_router& router, const char* command, Operation operation) {
    // The return type is spelled out because the error return and the JSON return have different
    // types, which a lambda cannot deduce on its own.
    add_computed(router, command, [operation](const invoke_args& args) -> result<json> {
        auto path = args.string("path");
        if (!path) {
            return fail(path.error());
        }
        return json(operation(*path));
    });
}

}  // namespace

void register_path_service(invoke_router& router, host_runtime& runtime) {
    const app_dirs& app = runtime.dirs;
    const user_dirs& user = runtime.user;

    add_computed(router, "plugin:path|resolve_directory", [&app, &user](const invoke_args& args) -> result<json> {
        auto code = args.integer("directory");
        if (!code) {
            return fail(code.error());
        }
        auto sub_path = args.optional_string("path");
        if (!sub_path) {
            return fail(sub_path.error());
        }
        auto directory = resolve_base_directory(*code, app, user);
        if (!directory) {
            return fail(directory.error());
        }
        // With no sub path the directory text is returned as it is, without passing through
        // normalization.
        if (!*sub_path || (*sub_path)->empty()) {
            return directory->string();
        }
        // An absolute sub path does not replace the directory: "/home/u" with "/x" gives
        // "/home/u/x". Segments of ".." are folded, so "../x" gives "/home/x".
        const std::vector<std::string> parts{directory->string(), **sub_path};
        return path_join(parts);
    });
    add_computed(router, "plugin:path|join", [](const invoke_args& args) -> result<json> {
        auto parts = string_list(args, "paths");
        if (!parts) {
            return fail(parts.error());
        }
        return path_join(*parts);
    });
    add_computed(router, "plugin:path|resolve", [](const invoke_args& args) -> result<json> {
        auto parts = string_list(args, "paths");
        if (!parts) {
            return fail(parts.error());
        }
        std::error_code ec;
        // The error_code overload reports a failure, such as a working directory that was removed,
        // as a value instead of throwing.
        const std::filesystem::path cwd = std::filesystem::current_path(ec);
        if (ec) {
            return fail(error_category::io, "path: cannot read the working directory: " + ec.message());
        }
        return path_resolve(*parts, cwd.string());
    });
    add_computed(router, "plugin:path|basename", [](const invoke_args& args) -> result<json> {
        auto path = args.string("path");
        if (!path) {
            return fail(path.error());
        }
        auto ext = args.optional_string("ext");
        if (!ext) {
            return fail(ext.error());
        }
        // The view refers to the text held by `ext`, which lives until this handler returns; the
        // result is a string of its own.
        return path_basename(*path, *ext ? std::optional<std::string_view>(**ext) : std::nullopt);
    });
    add_on_path(router, "plugin:path|normalize", [](const std::string& p) { return path_normalize(p); });
    add_on_path(router, "plugin:path|dirname", [](const std::string& p) { return path_dirname(p); });
    add_on_path(router, "plugin:path|extname", [](const std::string& p) { return path_extname(p); });
    add_on_path(router, "plugin:path|is_absolute", [](const std::string& p) { return path_is_absolute(p); });
}

}  // namespace deskhost
