/*
 * Exercises the pair of files kept under one key, a meta record and a body, from encoding through
 * store and load to interrupted writes. Store returns one line per failed write, so an empty list
 * means success, while load gives either the file or an error with a message. The record names its
 * URL and can tie the body by length and SHA-256; several tests replace one half of a pair by hand
 * and expect load to refuse it. The last two tests write from threads and from killed child
 * processes, and accept whole pairs only.
 */
#include "mfe_proxy/disk_copy.hpp"

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/file_mode.hpp"
#include "support/temp_dir.hpp"

namespace deskhost::mfe_proxy {
namespace {

using testing::temp_dir;

// 16 MiB is well above the largest body stored in these tests, 768 KiB, so the limit plays no part
// in their refusals.
constexpr std::size_t max_body = 16 * 1024 * 1024;
// Store and load take the key and the URL separately, so a test can pair this URL with a short key
// such as "k" without hashing it.
constexpr const char* url_k = "https://a.brisko.localhost/k.js";

// Replaces the whole file, since opening an ofstream truncates it. The temporary stream closes at
// the end of the statement, so a load on the next line sees the full text.
void write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Binary mode and raw stream iterators keep NUL bytes and white space. A missing file reads as an
// empty string, not as an error.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares the exact text, so a reordered key or added white space fails too. The length 3 and the
// digest are those of the body "abc".
TEST(MetaRecord, KeepsTheKeyOrderAndTiesTheBody) {
    EXPECT_EQ(encode_meta(200, "application/javascript", "abc", "https://a.brisko.localhost/x.js?v=1"),
              "{\"status\":200,\"content_type\":\"application/javascript\",\"body_length\":3,"
              "\"body_sha256\":\"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\","
              "\"url\":\"https://a.brisko.localhost/x.js?v=1\"}");
}

// Status must be a whole number from 0 to 65535, and both status and content_type are required.
// The body keys and url may be absent, but one of the wrong type spoils the record. Unknown keys
// and white space around the object are accepted; text after it is not.
TEST(MetaRecord, ReadsWhatTheRecordMayHoldAndRefusesTheRest) {
    struct meta_case {
        std::string text;
        bool usable;
    };
    const meta_case cases[] = {
        {R"({"status":200,"content_type":"application/javascript"})", true},
        {" \n\t{\"status\":204,\"content_type\":\"\"}\r\n ", true},
        {R"({"content_type":"text/css","status":200,"etag":"x","extra":[1,2]})", true},
        {R"({"status":65535,"content_type":"x"})", true},
        {R"({"status":0,"content_type":"x"})", true},
        {R"({"status":65536,"content_type":"x"})", false},
        {R"({"status":-1,"content_type":"x"})", false},
        {R"({"status":200.5,"content_type":"x"})", false},
        {R"({"status":"200","content_type":"x"})", false},
        {R"({"status":200})", false},
        {R"({"content_type":"x"})", false},
        {R"({"status":200,"content_type":null})", false},
        {R"({"status":200,"content_type":"x","body_length":-3})", false},
        {R"({"status":200,"content_type":"x","body_sha256":7})", false},
        {R"({"status":200,"content_type":"x","url":"https://a.brisko.localhost/x.js"})", true},
        {R"({"status":200,"content_type":"x","url":7})", false},
        {R"({"status":200,"content_type":"x","url":null})", false},
        {R"([200,"x"])", false},
        {R"({"status":200,"content_type":"x"} trailing)", false},
        {"", false},
    };
    for (const meta_case& c : cases) {
        EXPECT_EQ(decode_meta(c.text).has_value(), c.usable) << c.text;
    }
}

TEST(DiskCopy, StoresAndLoadsThePair) {
    temp_dir dir;
    const disk_copy copy(dir.path(), max_body);
    // The explicit length 3 keeps the NUL and the b; built from the literal alone, the string
    // would end after "a".
    EXPECT_TRUE(copy.store("0123456789abcdef", url_k, {201, "text/x", std::string("a\0b", 3)}).empty());
    EXPECT_EQ(read_text(copy.body_path("0123456789abcdef")), std::string("a\0b", 3));
    EXPECT_EQ(read_text(copy.meta_path("0123456789abcdef")), encode_meta(201, "text/x", std::string("a\0b", 3), url_k));
    const auto loaded = copy.load("0123456789abcdef", url_k);
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
    EXPECT_EQ(loaded->status, 201);
    EXPECT_EQ(loaded->content_type, "text/x");
    EXPECT_EQ(loaded->body, std::string("a\0b", 3));
    // Only the pair is left behind: no temporary files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST(DiskCopy, ItsFilesAreOwnerOnly) {
    // Comes before the store because a umask acts when a file is created; the 0600 bits below must
    // then come from the store itself.
    const testing::permissive_umask umask;
    temp_dir dir;
    const disk_copy copy(dir.path(), max_body);
    ASSERT_TRUE(copy.store("k", url_k, {200, "text/a", "A"}).empty());
    EXPECT_EQ(testing::permission_bits(copy.meta_path("k")), 0600u);
    EXPECT_EQ(testing::permission_bits(copy.body_path("k")), 0600u);
}

TEST(DiskCopy, RefusesIncompleteOrMismatchedPairs) {
    temp_dir dir;
    const disk_copy copy(dir.path(), max_body);
    EXPECT_FALSE(copy.load("k", url_k).has_value());  // nothing stored

    ASSERT_TRUE(copy.store("k", url_k, {200, "text/a", "body A"}).empty());
    // Kept before the second store overwrites it, to be put beside the wrong body later.
    const std::string meta_a = read_text(copy.meta_path("k"));
    ASSERT_TRUE(copy.store("k", url_k, {200, "text/b", "body B"}).empty());

    // Both bodies are 6 bytes long, so the length matches here and only the digest can tell them
    // apart.
    write_text(copy.meta_path("k"), meta_a);  // meta of A beside body of B
    EXPECT_FALSE(copy.load("k", url_k).has_value());
    write_text(copy.body_path("k"), "body A but longer");  // a partial or foreign body
    EXPECT_FALSE(copy.load("k", url_k).has_value());
    // With the right body back the same record loads, which shows that the two refusals came from
    // the body and not from a damaged record.
    write_text(copy.body_path("k"), "body A");
    EXPECT_TRUE(copy.load("k", url_k).has_value());

    std::filesystem::remove(copy.body_path("k"));  // meta without body
    EXPECT_FALSE(copy.load("k", url_k).has_value());
    // The body is put back first so that the missing record is the only thing wrong in the last
    // check.
    write_text(copy.body_path("k"), "body A");
    std::filesystem::remove(copy.meta_path("k"));  // body without meta
    EXPECT_FALSE(copy.load("k", url_k).has_value());
}

// Without body_length and body_sha256 there is nothing to compare the body with, so load takes it
// as it is. The url key is still needed and must match.
TEST(DiskCopy, AcceptsAHandWrittenRecordWithoutBodyKeys) {
    temp_dir dir;
    const disk_copy copy(dir.path(), max_body);
    write_text(copy.meta_path("k"),
               std::string(" {\"status\":200,\"content_type\":\"application/javascript\",\"url\":\"") + url_k + "\"} ");
    write_text(copy.body_path("k"), "console.log(1)");
    const auto loaded = copy.load("k", url_k);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->body, "console.log(1)");
}

// The key is a 64-bit FNV-1a, so two URLs can be made to share one. A copy
// serves only the URL its record names: the second URL's fetch replaces the
// first one's copy, and is never served in its place.
TEST(DiskCopy, ServesACopyOnlyToTheUrlItWasFetchedFrom) {
    temp_dir dir;
    const disk_copy copy(dir.path(), max_body);
    const std::string first = "https://a.brisko.localhost/remoteEntry.js";
    const std::string second = "https://b.quelso.localhost/crafted.js?n=8123";  // forced onto the same key
    ASSERT_TRUE(copy.store("k", first, {200, "application/javascript", "first()"}).empty());
    const auto own = copy.load("k", first);
    ASSERT_TRUE(own.has_value()) << own.error().message;
    EXPECT_EQ(own->body, "first()");

    // Storing under an occupied key replaces both files, so from here on the first URL has no copy
    // at all.
    ASSERT_TRUE(copy.store("k", second, {200, "application/javascript", "foreign()"}).empty());
    const auto refused = copy.load("k", first);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, "the copy under this key belongs to another URL");
    const auto theirs = copy.load("k", second);
    ASSERT_TRUE(theirs.has_value());
    EXPECT_EQ(theirs->body, "foreign()");

    // The URL is compared exactly, byte for byte.
    EXPECT_FALSE(copy.load("k", second + "&").has_value());
    // Not even the case of the scheme is folded, so callers must pass the same spelling of a URL
    // to store and to load.
    EXPECT_FALSE(copy.load("k", "HTTPS://b.quelso.localhost/crafted.js?n=8123").has_value());
}

// A record from an older version names no URL: whose copy it is cannot be
// checked, so it is served to no URL, whatever the body keys say.
TEST(DiskCopy, RefusesARecordThatNamesNoUrl) {
    temp_dir dir;
    const disk_copy copy(dir.path(), max_body);
    write_text(copy.body_path("k"), "console.log(1)");
    // The second record has the right digest and the right length, 14 bytes for console.log(1),
    // which leaves the missing URL as the only reason to refuse it.
    for (const std::string& record :
         {std::string(R"({"status":200,"content_type":"application/javascript"})"),
          R"({"status":200,"content_type":"application/javascript","body_length":14,"body_sha256":")" +
              sha256_hex("console.log(1)") + "\"}"}) {
        write_text(copy.meta_path("k"), record);
        const auto loaded = copy.load("k", url_k);
        ASSERT_FALSE(loaded.has_value()) << record;
        // Searching backwards from position 0 can match only at the start, so this tests a prefix
        // and leaves the rest of the message free to change.
        EXPECT_EQ(loaded.error().message.rfind("meta record names no URL", 0), 0U) << loaded.error().message;
    }
}

TEST(DiskCopy, ReportsFailedWritesAndKeepsTheOldPair) {
    temp_dir dir;
    const std::filesystem::path missing = dir.path() / "gone";
    const disk_copy nowhere(missing, max_body);
    // The folder does not exist and store does not create it. Both writes are attempted and
    // reported, the meta record first, even though the first one has already failed.
    const std::vector<std::string> lines = nowhere.store("k", url_k, {200, "x", "y"});
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], "mfeproxy: falha ao gravar cache meta " + (missing / "k.meta.json").string() +
                            ": No such file or directory");
    EXPECT_EQ(lines[1],
              "mfeproxy: falha ao gravar cache body " + (missing / "k.body").string() + ": No such file or directory");

    // The body's final name is a folder: its rename fails after the meta
    // record moved in, and the mismatch is then refused on reading.
    const disk_copy copy(dir.path(), max_body);
    ASSERT_TRUE(copy.store("k", url_k, {200, "text/a", "A"}).empty());
    std::filesystem::remove(copy.body_path("k"));
    std::filesystem::create_directory(copy.body_path("k"));
    // A file cannot be renamed over a folder, and the entry inside also keeps this one from being
    // removed as an empty folder.
    std::filesystem::create_directory(copy.body_path("k") / "keep");
    const std::vector<std::string> rename_failure = copy.store("k", url_k, {200, "text/b", "B"});
    ASSERT_EQ(rename_failure.size(), 1U);
    EXPECT_EQ(rename_failure[0].rfind("mfeproxy: falha ao gravar cache body ", 0), 0U) << rename_failure[0];
    EXPECT_FALSE(copy.load("k", url_k).has_value());
}

// The two variants differ in status, type, length and content, so a mix of them cannot pass for
// either one. The test thread reads while both writers run; a refused load is tolerated there, a
// mixed one is not.
TEST(DiskCopy, ConcurrentWritersOfOneKeyLeaveAConsistentPair) {
    temp_dir dir;
    const disk_copy copy(dir.path(), max_body);
    const std::string a(200 * 1024, 'A');
    const std::string b(100 * 1024, 'B');
    std::atomic<int> finished{0};
    std::thread writer_a([&] {
        for (int i = 0; i < 30; ++i) {
            EXPECT_TRUE(copy.store("k", url_k, {200, "text/a", a}).empty());
        }
        // Raised only after the last store, so the reading loop spans all the writes of both
        // threads.
        ++finished;
    });
    std::thread writer_b([&] {
        for (int i = 0; i < 30; ++i) {
            EXPECT_TRUE(copy.store("k", url_k, {201, "text/b", b}).empty());
        }
        ++finished;
    });
    int loads = 0;
    while (finished.load() < 2) {
        const auto loaded = copy.load("k", url_k);
        if (loaded) {
            ++loads;
            const bool is_a = loaded->status == 200 && loaded->content_type == "text/a" && loaded->body == a;
            const bool is_b = loaded->status == 201 && loaded->content_type == "text/b" && loaded->body == b;
            EXPECT_TRUE(is_a || is_b);
        }
    }
    writer_a.join();
    writer_b.join();
    // With the writers done there is no passing state left to excuse a refusal: the files must
    // belong to the same store, not one to each writer.
    const auto last = copy.load("k", url_k);
    ASSERT_TRUE(last.has_value()) << last.error().message;
    // Without this the test could pass on refusals alone, having compared nothing.
    EXPECT_GT(loads, 0);
}

// A writer process killed at random moments: what a fallback then reads is a
// whole A pair, a whole B pair, or nothing, never a mix or a partial body.
TEST(DiskCopy, KillingTheWriterNeverLeavesAServableMismatch) {
    temp_dir dir;
    const disk_copy copy(dir.path(), max_body);
    const stored_file a{200, "text/a", std::string(768 * 1024, 'A')};
    const stored_file b{203, "text/b", std::string(256 * 1024, 'B')};
    ASSERT_TRUE(copy.store("k", url_k, a).empty());  // the pair every round starts from
    // A fixed seed repeats the sequence of delays from run to run, though where each kill lands
    // still depends on scheduling.
    std::mt19937 random(12345);
    std::set<std::string> types_seen;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 1; i < 100000; ++i) {  // B first: a change shows the child wrote
                (void)copy.store("k", url_k, i % 2 == 0 ? a : b);
            }
            // Ends the child without running destructors or flushing buffers copied from the
            // parent. Going on instead would run the rest of the test in a second process and
            // delete the shared folder.
            _exit(0);
        }
        // Delays from 0.5 to 100 ms spread the kills over different points of a store.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, 100000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that no write races with the load below or with
        // the next round's child.
        waitpid(child, &status, 0);
        const auto loaded = copy.load("k", url_k);
        // A kill between the two files may leave a pair that does not match. Refusing it is a
        // correct outcome, and the next child writes over it.
        if (!loaded) {
            continue;
        }
        const bool is_a =
            loaded->status == a.status && loaded->content_type == a.content_type && loaded->body == a.body;
        const bool is_b =
            loaded->status == b.status && loaded->content_type == b.content_type && loaded->body == b.body;
        EXPECT_TRUE(is_a || is_b) << "round " << round << ": status " << loaded->status << ", " << loaded->body.size()
                                  << " bytes";
        types_seen.insert(loaded->content_type);
    }
    // The starting pair is A, so B can appear only if a child stored it. This guards against a
    // test that passes because nothing was ever written.
    EXPECT_EQ(types_seen.size(), 2U) << "the killed writers never replaced the pair";
}

}  // namespace
}  // namespace deskhost::mfe_proxy
