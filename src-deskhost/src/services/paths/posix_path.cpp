/*
 * Implements path operations purely on text. Normalizing, joining and resolving share one routine
 * that splits at slashes and folds the segments; it returns text without a leading or trailing
 * slash, and its callers put back the root, the trailing slash or the "." that stands for an empty
 * result. The directory, base name and extension functions scan the text directly and fold
 * nothing.
 */
#include "services/paths/posix_path.hpp"

#include <vector>

namespace deskhost {

namespace {

// Drops "" and "." segments and folds ".." into the segment before it. A ".."
// with nothing before it is kept only when the path may climb above its start
// (relative paths); at the root it is dropped.
std::string normalize_segments(std::string_view path, bool allow_above_root) {
    // The views point into `path`'s text, so nothing is copied until the result is put together.
    // For "a/../../b" a relative path gives "../b", an absolute one "b".
    std::vector<std::string_view> kept;
    while (!path.empty() || !kept.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (segment == "..") {
            // A kept ".." must not be cancelled by the next one: "../.." climbs two levels and has
            // to stay whole.
            if (!kept.empty() && kept.back() != "..") {
                kept.pop_back();
            } else if (allow_above_root) {
                kept.push_back(segment);
            }
        } else if (!segment.empty() && segment != ".") {
            kept.push_back(segment);
        }
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    std::string out;
    for (std::string_view segment : kept) {
        if (!out.empty()) {
            out.push_back('/');
        }
        out.append(segment);
    }
    return out;
}

}  // namespace

bool path_is_absolute(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

std::string path_normalize(std::string_view path) {
    if (path.empty()) {
        return ".";
    }
    const bool absolute = path_is_absolute(path);
    const bool trailing_slash = path.back() == '/';
    std::string out = normalize_segments(path, !absolute);
    if (out.empty()) {
        if (absolute) {
            return "/";
        }
        // A relative path that folds away entirely keeps its trailing slash: "a/../" becomes "./".
        return trailing_slash ? "./" : ".";
    }
    if (trailing_slash) {
        out.push_back('/');
    }
    return absolute ? "/" + out : out;
}

std::string path_join(std::span<const std::string> parts) {
    std::string joined;
    for (const std::string& part : parts) {
        if (part.empty()) {
            continue;
        }
        if (!joined.empty()) {
            joined.push_back('/');
        }
        joined.append(part);
    }
    // Folding happens across part borders, so {"a", "", "../b"} is joined to "a/../b" and becomes
    // "b".
    return joined.empty() ? "." : path_normalize(joined);
}

std::string path_resolve(std::span<const std::string> parts, std::string_view cwd) {
    std::string resolved;
    bool absolute = false;
    // With {"/x", "/a", "b", "../c"} the text grows to "../c", "b/../c" and "/a/b/../c", where the
    // loop stops without looking at "/x". The result is "/a/c".
    for (auto it = parts.rbegin(); it != parts.rend() && !absolute; ++it) {
        if (it->empty()) {
            continue;
        }
        // Prepend this part: "{part}/{resolved so far}".
        std::string step = *it;
        if (!resolved.empty()) {
            step.append("/").append(resolved);
        }
        resolved = std::move(step);
        absolute = path_is_absolute(*it);
    }
    if (!absolute) {
        resolved = std::string(cwd) + (resolved.empty() ? "" : "/" + resolved);
        absolute = path_is_absolute(cwd);
    }
    std::string out = normalize_segments(resolved, !absolute);
    if (absolute) {
        return "/" + out;
    }
    return out.empty() ? "." : out;
}

std::string path_dirname(std::string_view path) {
    if (path.empty()) {
        return ".";
    }
    const bool has_root = path.front() == '/';
    std::size_t end = std::string_view::npos;
    bool matched_slash = true;
    // Scans backwards for the slash before the last segment; `matched_slash` stays true while only
    // trailing slashes have been seen, so they are skipped. For "/a/b/" the scan stops at index 2
    // and gives "/a". Index 0 is left to `has_root`, which also keeps the unsigned counter from
    // wrapping.
    for (std::size_t i = path.size() - 1; i >= 1; --i) {
        if (path[i] == '/') {
            if (!matched_slash) {
                end = i;
                break;
            }
        } else {
            matched_slash = false;
        }
    }
    if (end == std::string_view::npos) {
        return has_root ? "/" : ".";
    }
    // Two leading slashes before the last segment, as in "//a", are kept as "//".
    if (has_root && end == 1) {
        return "//";
    }
    return std::string(path.substr(0, end));
}

std::string path_basename(std::string_view path, std::optional<std::string_view> ext) {
    // Stops at one character so that a path made only of slashes ends as "/", which is handled
    // next. "a/b.txt/" with the extension ".txt" gives "b".
    while (path.size() > 1 && path.back() == '/') {
        path.remove_suffix(1);
    }
    if (path == "/") {
        return "";
    }
    const auto slash = path.rfind('/');
    std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (ext && !ext->empty() && base.ends_with(*ext)) {
        base.remove_suffix(ext->size());
    }
    return std::string(base);
}

std::string path_extname(std::string_view path) {
    const std::string base = path_basename(path);
    const auto dot = base.rfind('.');
    // A leading dot names a hidden file, not an extension (".profile"), and
    // "." and ".." have none.
    if (dot == std::string::npos || dot == 0 || base == "..") {
        return "";
    }
    return base.substr(dot);
}

}  // namespace deskhost
