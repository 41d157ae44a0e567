/*
 * Keeps password-protected vaults open in memory for a page and saves them as sealed snapshot
 * files. A command reads and checks its arguments on the calling thread, then queues the rest on a
 * single worker, which is why m_vaults needs no lock. For a given path, initialize has to come
 * first: it derives the key and loads the snapshot, and the other commands fail with not_found
 * until it has succeeded. Record changes touch memory only; save seals the whole vault and
 * replaces the file. The helpers are layered: with_record_key uses with_client_name, which uses
 * run.
 */
#include "services/vault/vault_service.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <sodium.h>

#include "framework/invoke_args.hpp"
#include "framework/task_pool.hpp"
#include "services/common/service_reply.hpp"
#include "services/vault/key_derivation.hpp"
#include "services/vault/salt_file.hpp"
#include "services/vault/vault_snapshot.hpp"
#include "support/durable_file.hpp"
#include "support/owner_only.hpp"

namespace deskhost {

namespace {

namespace fs = std::filesystem;

// A snapshot is a handful of small records; anything this large is not ours.
constexpr std::size_t max_snapshot_bytes = 64u << 20;

// One vault the page has opened: its key (kept to seal later saves), the salt
// it was derived with, and the decrypted contents.
struct open_vault {
    vault_key key;
    vault_salt salt;
    vault_clients clients;
};

// Starting from json::array() makes an empty value come out as [] and not as null, which
// get_record and remove_record use for a missing record. Bytes 0x01 0xFF become [1, 255].
json bytes_to_json(const secure_bytes& bytes) {
    json out = json::array();
    for (std::uint8_t b : bytes) {
        out.push_back(b);
    }
    return out;
}

// A client name or record key: text, or the bytes of its UTF-8 form.
result<std::string> name_argument(const invoke_args& args, std::string_view key) {
    auto value = args.value(key);
    if (!value) {
        return fail(value.error());
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    // Reached only when the value is not a string. Both forms end up as the same std::string, so
    // "ab" and [97, 98] name the same client or record.
    auto bytes = args.bytes(key);
    if (!bytes) {
        return fail(args.argument_error(key, "expected a string or an array of byte values"));
    }
    return std::string(bytes->begin(), bytes->end());
}

class vault_service {
public:
    explicit vault_service(const fs::path& salt_path)
        : m_salt_path(salt_path.lexically_normal()), m_directory(m_salt_path.parent_path()) {}

    // Answers null once the vault is open. Calling it again for an open path is allowed; open
    // decides whether the vault in memory is kept or read again.
    void initialize(const invoke_call& call, const invoke_responder& responder) {
        invoke_args args(call);
        auto path = snapshot_path(args);
        if (!path) {
            return answer(responder, fail(path.error()));
        }
        auto password = args.string("password");
        if (!password) {
            return answer(responder, fail(password.error()));
        }
        // The closure owns its copies of the path and password because the call's arguments are
        // not kept for the worker. It is mutable so that the password can be wiped in place.
        run(responder, [this, path = *path, password = std::move(*password)]() mutable -> result<json> {
            auto opened = open(path, password);
            // Comes before the result is looked at, so the password is cleared whether or not the
            // vault opened.
            wipe(password);
            if (!opened) {
                return fail(opened.error());
            }
            return nullptr;
        });
    }

    // The new client exists in memory only and reaches the file with the next save.
    void create_client(const invoke_call& call, const invoke_responder& responder) {
        with_client_name(call, responder, [](open_vault& vault, const std::string& client) -> result<json> {
            // Creating a client that exists keeps its records: a page that
            // retries "load, else create" must never wipe its credentials.
            vault.clients.try_emplace(client);
            return nullptr;
        });
    }

    // Only checks that the client exists and changes nothing. The not_found error is what tells a
    // page to create the client instead.
    void load_client(const invoke_call& call, const invoke_responder& responder) {
        with_client_name(call, responder, [](open_vault& vault, const std::string& client) -> result<json> {
            auto records = find_client(vault, client);
            if (!records) {
                return fail(records.error());
            }
            return nullptr;
        });
    }

    void get_record(const invoke_call& call, const invoke_responder& responder) {
        with_record_key(call, responder, [](vault_records& records, const std::string& key) -> result<json> {
            auto found = records.find(key);
            // A missing key is an ordinary null answer, while a missing client or vault has
            // already failed in the helpers. The explicit json(nullptr) gives both branches the
            // same type.
            return found == records.end() ? json(nullptr) : bytes_to_json(found->second);
        });
    }

    // Adds the record or replaces the one already stored under the key. The client must exist; it
    // is not created here.
    void save_record(const invoke_call& call, const invoke_responder& responder) {
        invoke_args args(call);
        auto value = args.bytes("value");
        if (!value) {
            return answer(responder, fail(value.error()));
        }
        // Records never expire in this vault; a lifetime would be silently
        // ignored, so it is refused instead.
        if (auto lifetime = args.value("lifetime"); lifetime && !lifetime->is_null()) {
            return answer(responder, fail(args.argument_error("lifetime", "record lifetimes are not supported")));
        }
        // The closure is copied on its way through the helpers and called through const closures.
        // The shared pointer keeps a single secure_bytes behind those copies and lets the value be
        // moved out without a mutable lambda.
        auto secret = std::make_shared<secure_bytes>(value->begin(), value->end());
        // The parsed array is a second copy of the secret, so it is cleared as soon as the secure
        // copy exists.
        sodium_memzero(value->data(), value->size());
        with_record_key(call, responder, [secret](vault_records& records, const std::string& key) -> result<json> {
            // Moving is fine because the work runs at most once per call; afterwards the shared
            // buffer must not be read again.
            records[key] = std::move(*secret);
            return nullptr;
        });
    }

    // Answers the removed value, or null when the key is absent, so removing the same key twice is
    // not an error.
    void remove_record(const invoke_call& call, const invoke_responder& responder) {
        with_record_key(call, responder, [](vault_records& records, const std::string& key) -> result<json> {
            auto found = records.find(key);
            if (found == records.end()) {
                return nullptr;
            }
            // The value has to be copied out before the erase, which destroys what found points
            // to.
            json removed = bytes_to_json(found->second);
            records.erase(found);
            return removed;
        });
    }

    void save(const invoke_call& call, const invoke_responder& responder) {
        invoke_args args(call);
        auto path = snapshot_path(args);
        if (!path) {
            return answer(responder, fail(path.error()));
        }
        run(responder, [this, path = *path]() -> result<json> {
            auto vault = find_vault(path);
            if (!vault) {
                return fail(vault.error());
            }
            // Uses the key and salt kept since initialize, so no password is needed and the
            // fingerprint in the file matches the key that sealed it, even if the salt file has
            // changed since.
            const std::vector<std::uint8_t> sealed = seal_snapshot((*vault)->clients, (*vault)->key, (*vault)->salt);
            // A failure leaves the vault open with its changes in memory, so the page can call
            // save again.
            if (auto written = replace_file_durably(path, sealed, owner_only_file_mode); !written) {
                return fail(error_category::io, "vault: cannot save: " + written.error().message);
            }
            return nullptr;
        });
    }

private:
    // Snapshot paths come from the page. They must name a file directly in
    // the vault's directory (where the salt lives), so a page cannot make the
    // host write or probe files elsewhere, and never the salt file itself.
    result<fs::path> snapshot_path(const invoke_args& args) const {
        auto text = args.string("snapshotPath");
        if (!text) {
            return fail(text.error());
        }
        const fs::path path(*text);
        // All checks but the absolute and NUL ones use the normalised path. With the directory /d,
        // "/d/x/../a" becomes "/d/a" and passes, "/d/x/a" has the parent /d/x and is refused, and
        // "/d/" has no file name and is refused.
        const fs::path normal = path.lexically_normal();
        // The NUL test matters because system calls take C strings: a name such as "salt\0x"
        // differs from the salt path when compared here, yet would open "salt".
        if (!path.is_absolute() || normal.parent_path() != m_directory || !normal.has_filename() ||
            normal.filename() == ".." || normal == m_salt_path || text->find('\0') != std::string::npos) {
            return fail(args.argument_error("snapshotPath", "must name a file directly in " + m_directory.string()));
        }
        // The normalised path is also the key into m_vaults, so different spellings of one path
        // reach the same open vault.
        return normal;
    }

    // Work must own everything it uses, since it runs after the calling method has returned. The
    // lambda is mutable because initialize passes a mutable closure.
    template <typename Work>
    void run(const invoke_responder& responder, Work work) {
        m_worker.submit([responder, work = std::move(work)]() mutable { answer_with(responder, work); });
    }

    // Opens `path` with a key derived from `password`. A vault that is
    // already open with the same key stays as it is in memory (it holds every
    // change, saved or not); otherwise the file is read again.
    result<void> open(const fs::path& path, const std::string& password) {
        // Loaded on every open, so a replaced salt file is noticed: the key then differs and the
        // vault in memory is not taken as a match.
        auto salt = load_or_create_salt(m_salt_path);
        if (!salt) {
            return fail(salt.error());
        }
        auto key = derive_vault_key(password, *salt);
        if (!key) {
            return fail(key.error());
        }
        if (auto open = m_vaults.find(path);
            open != m_vaults.end() && open->second.key.same_as(*key) && open->second.salt == *salt) {
            return {};
        }
        auto file = read_file_limited(path, max_snapshot_bytes);
        if (!file) {
            return fail(error_category::io, "vault: cannot read the snapshot: " + file.error().message);
        }
        vault_clients clients;
        // An empty optional means there is no file yet. The vault then starts without clients, and
        // whatever password was given becomes the one its first save is sealed with.
        if (*file) {
            auto opened = open_snapshot(**file, *key, *salt, path.string());
            if (!opened) {
                return fail(opened.error());
            }
            clients = std::move(*opened);
        }
        // Reached only after the snapshot has been read and decoded in full, so a wrong password
        // or a damaged file leaves an entry already in the map as it was. Key, salt and contents
        // are replaced together.
        m_vaults.insert_or_assign(path, open_vault{std::move(*key), *salt, std::move(clients)});
        return {};
    }

    // The pointer refers into the map and is meant for use within one worker task; a later
    // initialize may assign new contents to the same entry.
    result<open_vault*> find_vault(const fs::path& path) {
        auto found = m_vaults.find(path);
        if (found == m_vaults.end()) {
            return fail(error_category::not_found,
                        "vault: " + path.string() + " is not initialized; call initialize first");
        }
        return &found->second;
    }

    static result<vault_records*> find_client(open_vault& vault, const std::string& client) {
        auto found = vault.clients.find(client);
        if (found == vault.clients.end()) {
            return fail(error_category::not_found, "vault: client \"" + client + "\" does not exist");
        }
        return &found->second;
    }

    // Parses {snapshotPath, client} and runs `work` on the open vault.
    template <typename Work>
    void with_client_name(const invoke_call& call, const invoke_responder& responder, Work work) {
        invoke_args args(call);
        auto path = snapshot_path(args);
        if (!path) {
            return answer(responder, fail(path.error()));
        }
        auto client = name_argument(args, "client");
        if (!client) {
            return answer(responder, fail(client.error()));
        }
        // The lookup happens inside the queued work, not before it. A page may therefore send
        // initialize and the next command back to back: by the time this runs, the earlier
        // initialize has finished.
        run(responder, [this, path = *path, client = *client, work]() -> result<json> {
            auto vault = find_vault(path);
            if (!vault) {
                return fail(vault.error());
            }
            return work(**vault, client);
        });
    }

    // Parses {snapshotPath, client, key} and runs `work` on the client's records.
    template <typename Work>
    void with_record_key(const invoke_call& call, const invoke_responder& responder, Work work) {
        invoke_args args(call);
        // The key is checked before the path and client, so a call with several bad arguments
        // reports the key first. with_client_name then parses the same call again for its own
        // arguments.
        auto key = name_argument(args, "key");
        if (!key) {
            return answer(responder, fail(key.error()));
        }
        with_client_name(call, responder,
                         [key = *key, work](open_vault& vault, const std::string& client) -> result<json> {
                             auto records = find_client(vault, client);
                             if (!records) {
                                 return fail(records.error());
                             }
                             return work(**records, key);
                         });
    }

    fs::path m_salt_path;
    // Initialised from m_salt_path, so it must stay declared after it.
    fs::path m_directory;
    // Touched only on m_worker's thread.
    std::map<fs::path, open_vault> m_vaults;
    // Declared last: it finishes its queue before the vaults go away.
    task_pool m_worker{1};
};

}  // namespace

result<void> register_vault_service(invoke_router& router, host_runtime&, const std::filesystem::path& salt_path) {
    // Has to succeed before the hashing, random and cipher functions are used. It returns 1 when
    // the library is already initialised, so only a negative result is a failure.
    if (sodium_init() < 0) {
        return fail(error_category::crypto, "vault: libsodium could not be initialised");
    }
    // snapshot_path accepts only absolute paths whose parent equals the salt's directory, so with
    // a relative salt path no snapshot path could match.
    if (!salt_path.is_absolute() || !salt_path.has_filename()) {
        return fail(error_category::invalid_argument,
                    "vault: the salt path must be an absolute file path: " + salt_path.string());
    }
    // The registered handlers share this one service, and with it the open vaults and the worker;
    // it lives until the last handler is gone.
    auto service = std::make_shared<vault_service>(salt_path);
    auto bind = [&](const char* command, void (vault_service::*method)(const invoke_call&, const invoke_responder&)) {
        router.add(command, [service, method](const invoke_call& call, const invoke_responder& responder) {
            ((*service).*method)(call, responder);
        });
    };
    bind("plugin:vaultsnap|initialize", &vault_service::initialize);
    bind("plugin:vaultsnap|create_client", &vault_service::create_client);
    bind("plugin:vaultsnap|load_client", &vault_service::load_client);
    bind("plugin:vaultsnap|get_store_record", &vault_service::get_record);
    bind("plugin:vaultsnap|save_store_record", &vault_service::save_record);
    bind("plugin:vaultsnap|remove_store_record", &vault_service::remove_record);
    bind("plugin:vaultsnap|save", &vault_service::save);
    return {};
}

}  // namespace deskhost
