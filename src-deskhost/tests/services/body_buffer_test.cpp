#include "services/http/body_buffer.hpp"

#include <string>

#include <gtest/gtest.h>

namespace deskhost {
namespace {

std::string bytes(std::size_t n, char first) {
    std::string out(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = static_cast<char>(first + static_cast<char>(i % 7));
    }
    return out;
}

TEST(BodyBuffer, HandsOutWhatArrivedInOrderInBlocksOfAtMostTheBlockSize) {
    body_buffer buffer(10);
    EXPECT_EQ(buffer.take(), "");
    buffer.append("abc");
    buffer.append("");
    buffer.append("defghijklmnopqrstuvwxyz");
    EXPECT_EQ(buffer.size(), 26U);
    EXPECT_EQ(buffer.take(), "abcdefghij");
    EXPECT_EQ(buffer.take(), "klmnopqrst");
    buffer.append("0123");
    EXPECT_EQ(buffer.size(), 10U);
    EXPECT_EQ(buffer.take(), "uvwxyz0123");
    EXPECT_EQ(buffer.take(), "");
    EXPECT_EQ(buffer.size(), 0U);
}

TEST(BodyBuffer, AReaderThatAlwaysLagsHoldsOnlyWhatItHasNotRead) {
    // The network delivers in small writes and the reader always leaves some
    // behind: what the buffer holds must follow what is unread, not the body.
    const std::size_t block = 64 * 1024;
    body_buffer buffer(block);
    std::string received;
    std::string read;
    for (int round = 0; round < 200; ++round) {
        for (int write = 0; write < 5; ++write) {
            const std::string piece = bytes(16 * 1024, static_cast<char>('a' + write));
            buffer.append(piece);
            received += piece;
        }
        read += buffer.take();
        EXPECT_LE(buffer.capacity(), 2 * buffer.size() + 2 * block) << "round " << round;
    }
    while (buffer.size() > 0) {
        read += buffer.take();
    }
    EXPECT_EQ(read, received);
    EXPECT_GT(received.size(), 100 * block);
}

}  // namespace
}  // namespace deskhost
