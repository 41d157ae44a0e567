/*
 * Makes the running executable the user's default handler for a set of URL schemes, using desktop
 * entries and GIO. Registration first looks in the system's application folders for an entry that
 * starts the same executable and lists every scheme; failing that, it uses an entry of its own in
 * the user's data folder. Both branches end with one GDesktopAppInfo, which is then made the
 * default for one scheme type after another. The generated entry text serves twice: as the content
 * to write, and as the pattern by which an earlier entry of the station is recognised.
 */
#include "platform/linux/desktop_registration.hpp"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/linux/glib_ptr.hpp"

namespace deskhost::gtk {

namespace {

// Desktop Entry "Exec" quoting: the argument in double quotes, with `"`,
// `` ` ``, `$` and `\` escaped by a backslash; then every `\` doubled again
// because the value is itself a string value. `%` is doubled as a literal.
std::string quote_exec_argument(const std::string& arg) {
    // For example, `/opt/a$b` becomes `"/opt/a\$b"` in the first pass and `"/opt/a\\$b"` in the
    // second; one backslash in the path ends up as four.
    std::string quoted = "\"";
    for (char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted.push_back('\\');
        }
        quoted.push_back(c);
    }
    quoted.push_back('"');
    std::string escaped;
    // This pass has to read the quoted text, not `arg`, so that the backslashes just added are
    // doubled as well.
    for (char c : quoted) {
        if (c == '\\') {
            escaped.append("\\\\");
        } else if (c == '%') {
            escaped.append("%%");
        } else {
            escaped.push_back(c);
        }
    }
    return escaped;
}

bool same_content(const std::filesystem::path& file, const std::string& content) {
    std::ifstream in(file, std::ios::binary);
    // A file that is missing or cannot be opened counts as different: the caller then writes its
    // entry, or has nothing to remove.
    if (!in) {
        return false;
    }
    std::ostringstream existing;
    existing << in.rdbuf();
    return existing.str() == content;
}

// Resolves symbolic links, so that a link in a bin folder and the program it points to compare
// equal. A path that cannot be resolved gives an empty path instead of an exception.
std::filesystem::path canonical_or_empty(const std::filesystem::path& path) {
    std::error_code ec;
    auto resolved = std::filesystem::canonical(path, ec);
    return ec ? std::filesystem::path() : resolved;
}

// The installed package's entry for `identifier` in the system's application
// folders ($XDG_DATA_DIRS), when it starts this very executable and handles
// every scheme: then the station needs no entry of its own.
object_ptr<GDesktopAppInfo> system_entry_for(const std::string& identifier, const std::filesystem::path& executable,
                                             const std::vector<std::string>& schemes) {
    const std::string name = identifier + ".desktop";
    // The array belongs to GLib, ends with a null pointer and is in order of preference; the first
    // entry that passes both checks wins.
    for (const gchar* const* dir = g_get_system_data_dirs(); *dir != nullptr; ++dir) {
        const std::filesystem::path file = std::filesystem::path(*dir) / "applications" / name;
        auto info = object_ptr<GDesktopAppInfo>::adopt(g_desktop_app_info_new_from_filename(file.c_str()));
        if (!info) {
            continue;
        }
        const char* program = g_app_info_get_executable(G_APP_INFO(info.get()));
        // The entry may name its program without a folder, so it is looked up in PATH; null means
        // that no such executable was found, and the entry is passed over.
        gchar_ptr found(program != nullptr ? g_find_program_in_path(program) : nullptr);
        if (!found || canonical_or_empty(found.get()) != canonical_or_empty(executable)) {
            continue;
        }
        bool handles_all = true;
        gchar_ptr mime_types(g_desktop_app_info_get_string(info.get(), "MimeType"));
        // The added semicolons make each search match a whole list item: `;x-scheme-handler/ab;`
        // is not found in a list that holds only `x-scheme-handler/abc`. They also cover a list
        // written without its last semicolon. A missing MimeType key gives an empty string, in
        // which no scheme is found.
        const std::string listed = mime_types ? ";" + std::string(mime_types.get()) + ";" : std::string();
        for (const std::string& scheme : schemes) {
            handles_all = handles_all && listed.find(";x-scheme-handler/" + scheme + ";") != std::string::npos;
        }
        if (handles_all) {
            return info;
        }
    }
    return object_ptr<GDesktopAppInfo>();
}

}  // namespace

// Schemes `a` and `b` give `MimeType=x-scheme-handler/a;x-scheme-handler/b;`. The output depends
// on the arguments alone, which lets register_scheme_handlers compare it with a file on disk.
std::string desktop_entry_text(const std::string& product_name, const std::filesystem::path& executable,
                               const std::vector<std::string>& schemes) {
    std::string mime_types;
    for (const std::string& scheme : schemes) {
        mime_types.append("x-scheme-handler/").append(scheme).append(";");
    }
    std::string text = "[Desktop Entry]\n";
    text.append("Type=Application\n");
    text.append("Name=").append(product_name).append("\n");
    // `%u` is the field code that the launcher replaces with the opened URL. It is added after the
    // quoting, which would have doubled its percent sign into a literal one.
    text.append("Exec=").append(quote_exec_argument(executable.string())).append(" %u\n");
    text.append("Terminal=false\n");
    // Keeps the entry out of application menus while it can still handle its types.
    text.append("NoDisplay=true\n");
    text.append("MimeType=").append(mime_types).append("\n");
    return text;
}

result<void> register_scheme_handlers(const std::string& identifier, const std::string& product_name,
                                      const std::vector<std::string>& schemes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The kernel's link names the running binary whatever argv[0] or the working folder is.
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return fail(error_category::platform, "cannot locate the running executable: " + ec.message());
    }
    const fs::path entry = fs::path(g_get_user_data_dir()) / "applications" / (identifier + ".desktop");
    const std::string content = desktop_entry_text(product_name, executable, schemes);
    auto info = system_entry_for(identifier, executable, schemes);
    if (info) {
        // Installed from the package: its entry is the one. An entry this
        // station wrote before the package was installed would shadow it,
        // so it goes; any other file at that name is the user's own and stays.
        if (same_content(entry, content)) {
            // The error is not looked at: a failed removal does not stop the registration.
            fs::remove(entry, ec);
        }
    } else {
        fs::create_directories(entry.parent_path(), ec);
        if (ec) {
            return fail(error_category::io, "cannot create " + entry.parent_path().string() + ": " + ec.message());
        }
        if (!same_content(entry, content)) {
            error_out err;
            // GLib writes a temporary file and renames it over the entry, so a reader does not
            // meet half-written content.
            if (g_file_set_contents(entry.c_str(), content.data(), static_cast<gssize>(content.size()), err.out()) ==
                FALSE) {
                return fail(error_category::io, "cannot write " + entry.string() + ": " + err.message());
            }
        }
        info = object_ptr<GDesktopAppInfo>::adopt(g_desktop_app_info_new_from_filename(entry.c_str()));
        if (!info) {
            return fail(error_category::platform, "the desktop entry " + entry.string() + " is not valid");
        }
    }
    // `info` is set on both paths by now. The first failure ends the loop, and schemes registered
    // before it stay registered.
    for (const std::string& scheme : schemes) {
        const std::string type = "x-scheme-handler/" + scheme;
        error_out err;
        if (g_app_info_set_as_default_for_type(G_APP_INFO(info.get()), type.c_str(), err.out()) == FALSE) {
            return fail(error_category::platform, "cannot register " + type + ": " + err.message());
        }
    }
    return {};
}

}  // namespace deskhost::gtk
