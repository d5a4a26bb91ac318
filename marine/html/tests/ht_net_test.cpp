// The local-file binding of the page loads: open, close, channels and the
// file input stream.
#include "marine/html/ht_net.h"
#include "marine/html/tests/html_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A read stream that keeps what it is given and answers a chosen status.
struct Collector {
    std::string bytes;
    std::vector<int> blocks;
    // Returned for every block, so a test can change it between two reads to steer the reader.
    int answer = HT_OK;
};

int collect(HtStream* stream, const char* data, int length)
{
    // The target is the Collector that the fixture put into stream_.
    auto* c = static_cast<Collector*>(stream->target);
    c->bytes.append(data, static_cast<size_t>(length));
    c->blocks.push_back(length);
    return c->answer;
}

constexpr HtStreamClass kCollector = {collect, nullptr};

// Each test starts with free file slots and a net joining one request, one host and the collecting
// stream; no channel exists until HTFileOpen succeeds.
class Binding : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Closes descriptors an earlier test may have left open, so that the slots fill from 0
        // again.
        Init_Files();
        request_ = HTRequest_new();
        net_ = {request_, &host_, &stream_};
    }
    void TearDown() override
    {
        // The channels must go before the handles are checked, since deleting them closes the
        // files a test left open.
        HTChannel_deleteAll();
        HTRequest_delete(request_);
        for (int32_t fd : FileHandles) {
            EXPECT_EQ(fd, -1);
        }
    }
    HtmlFiles files_;
    HtRequest* request_ = nullptr;
    HtHost host_{};
    Collector collector_;
    HtStream stream_{&kCollector, &collector_};
    HtNet net_{};
};

TEST_F(Binding, TheReaderPushesBlocksOf512AndReportsTheClosedInput)
{
    // 612 bytes make one full block of 512 and a rest of 100, so both block sizes show up.
    const std::string page(612, 'p');
    ASSERT_EQ(HTFileOpen(&net_, files_.write("a.htm", page).c_str()), 0);
    ASSERT_NE(host_.channel, nullptr);
    EXPECT_EQ(host_.channel->socket, -1);
    HtInputStream* input = host_.channel->input;
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(HTANSIReader_read(input), HT_CLOSED);
    EXPECT_EQ(collector_.blocks, (std::vector<int>{512, 100}));
    EXPECT_EQ(collector_.bytes, page);
    EXPECT_EQ(host_.channel->file, nullptr) << "the reader closed the file";
    EXPECT_EQ(HTFileClose(&net_), -1) << "no file left to close";
    EXPECT_EQ(HTANSIReader_read(input), -1);
}

TEST_F(Binding, AStatusOtherThanOkIsReturnedAtOnce)
{
    // Two reads take only 1024 of the 2048 bytes, so the end is not reached and the file is still
    // open for the HTFileClose below.
    ASSERT_EQ(HTFileOpen(&net_, files_.write("a.htm", std::string(2048, 'q')).c_str()), 0);
    HtInputStream* input = host_.channel->input;
    collector_.answer = 7;
    EXPECT_EQ(HTANSIReader_read(input), 7);
    EXPECT_EQ(input->write, input->read) << "a positive status moves the write pointer behind the bytes";
    collector_.answer = HT_WOULD_BLOCK;
    EXPECT_EQ(HTANSIReader_read(input), HT_WOULD_BLOCK);
    EXPECT_EQ(input->write, input->data) << "a negative one leaves it at the start";
    EXPECT_EQ(collector_.blocks, (std::vector<int>{512, 512}));
    EXPECT_EQ(HTFileClose(&net_), 0);
    EXPECT_EQ(host_.channel->file, nullptr);
}

TEST_F(Binding, AFailedOpenRecordsTheSystemError)
{
    // The folder exists but this name was never written to it, so the open itself fails.
    EXPECT_EQ(HTFileOpen(&net_, (files_.folder() / "none.htm").c_str()), -1);
    ASSERT_EQ(request_->errorCount, 1);
    EXPECT_EQ(request_->errors[0].severity, HT_SEVERITY_FATAL);
    EXPECT_STREQ(request_->errors[0].where, "fopen");
    // A failed open leaves the host without a channel, which is why the close after it has nothing
    // to work on.
    EXPECT_EQ(host_.channel, nullptr);
    EXPECT_EQ(HTFileClose(&net_), -1);
    EXPECT_EQ(HTFileClose(nullptr), -1);
}

TEST_F(Binding, DeletingAllChannelsClosesTheirFiles)
{
    const std::string path = files_.write("a.htm", "x");
    // A second host gives the second open a channel of its own; both read the same path, yet each
    // takes its own slot, 0 and 1.
    HtHost other{};
    HtNet second{request_, &other, &stream_};
    ASSERT_EQ(HTFileOpen(&net_, path.c_str()), 0);
    ASSERT_EQ(HTFileOpen(&second, path.c_str()), 0);
    EXPECT_GE(FileHandles[1], 0);
    EXPECT_EQ(HTChannel_deleteAll(), 1);
    EXPECT_EQ(FileHandles[0], -1);
    EXPECT_EQ(FileHandles[1], -1);
    // Deleting again is harmless, which TearDown relies on when it repeats the call after this
    // test.
    EXPECT_EQ(HTChannel_deleteAll(), 1) << "no table";
}

} // namespace
