#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/app.hpp"
#include "framework/scheme.hpp"

namespace deskhost {

// The placeholder in the nonce attribute of the page's style element.
inline constexpr std::string_view style_nonce_placeholder = "__DESKHOST_STYLE_NONCE__";

// A fresh random nonce for one HTML answer (base64 of 16 random bytes).
[[nodiscard]] std::string make_csp_nonce();

// Answers a request for the application's own origin from the embedded files:
// the file the lookup resolves, its Content-Type, and the policy as a header.
// HTML answers get `nonce` in place of the placeholder and in style-src, and
// the hashes of the host's injected scripts in script-src. Pure given `nonce`.
[[nodiscard]] scheme_response serve_app_origin(const app_context& context, std::string_view path,
                                               const std::string& nonce, const std::vector<std::string>& script_hashes);

}  // namespace deskhost

namespace deskhost {

// The URL the window opens for its start page. A start page named "index.html"
// is addressed by its folder ("app://localhost/"): the page's router sees the
// route "/" that the layouts name, and a reload still serves the same file.
[[nodiscard]] std::string start_url(std::string_view origin, std::string_view start_page);

// Whether `address` is a document of the application's own origin: the origin
// itself or a path under it ("app://localhost", "app://localhost/..."), never a
// longer host that merely starts the same ("app://localhost.example/").
[[nodiscard]] bool is_app_address(std::string_view address, std::string_view origin);

// The path of an application-origin URL ("app://localhost/a/b?x#y" → "/a/b"),
// percent-decoded; "/" when there is none.
[[nodiscard]] std::string app_path_of(std::string_view uri);

}  // namespace deskhost
