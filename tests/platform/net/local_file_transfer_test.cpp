#include "platform/net/local_file_transfer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/file_faults.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform {
namespace {

using Engine::HttpResult;
using Engine::HttpTransfer;
using Engine::Testing::TempFolder;
using Durability = AtomicFileWriter::Durability;

std::string Text(const std::vector<std::byte>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A packaged add-on larger than one copy chunk, so copies take several kernel calls.
std::string LargeContent() {
    std::string content(20 * 1024 * 1024 + 123, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) {
        content[i] = static_cast<char>('a' + i % 23);
    }
    return content;
}

class LocalFileTransferTest : public testing::Test {
protected:
    void SetUp() override {
        TempFolder::Write(Source(), "packaged add-on");
        std::filesystem::create_directories(folder / "addons");
    }
    std::filesystem::path Source() const { return folder / "assets" / "addons" / "a.mcaddon"; }
    std::filesystem::path Target() const { return folder / "addons" / "a.mcaddon"; }
    void ExpectOnlyEarlierCopy() const {
        EXPECT_EQ(TempFolder::Names(folder / "addons"), std::vector<std::string>{"a.mcaddon"});
        EXPECT_EQ(TempFolder::Read(Target()), "earlier copy");
    }

    TempFolder folder;
    Testing::FileFaults faults;
    FileIo io = faults.Io();
    HttpTransfer transfer;
};

TEST_F(LocalFileTransferTest, GetReadsTheWholeFile) {
    RunLocalFileGet(io, Source(), transfer);
    ASSERT_TRUE(transfer.IsDone());
    EXPECT_EQ(transfer.Result(), HttpResult::Success);
    EXPECT_EQ(Text(transfer.Data()), "packaged add-on");
    EXPECT_EQ(transfer.Progress(), 1.0f);
    EXPECT_EQ(transfer.ReceivedBytes(), 15u);
}

TEST_F(LocalFileTransferTest, GetOfAnEmptyFileSucceedsWithNoBytes) {
    TempFolder::Write(Source(), "");
    RunLocalFileGet(io, Source(), transfer);
    EXPECT_EQ(transfer.Result(), HttpResult::Success);
    EXPECT_TRUE(transfer.Data().empty());
}

struct MissingCase {
    const char* name;
    bool download;
};

class MissingSourceTest : public LocalFileTransferTest,
                          public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingSourceTest, MissingOrOddSourceIsAConnectionErrorThatTouchesNothing) {
    TempFolder::Write(Target(), "earlier copy");
    for (const auto& source :
         {folder / "assets" / "addons" / "missing.mcaddon", folder / "assets" / "addons"}) {
        HttpTransfer attempt;
        if (GetParam().download) {
            RunLocalFileDownload(io, source, Target(), attempt, Durability::NoFlush);
        } else {
            RunLocalFileGet(io, source, attempt);
        }
        EXPECT_EQ(attempt.Result(), HttpResult::ConnectionError) << source;
        EXPECT_NE(attempt.Error().find(source.string()), std::string::npos) << attempt.Error();
        EXPECT_TRUE(attempt.Data().empty());
        ExpectOnlyEarlierCopy();
    }
}

INSTANTIATE_TEST_SUITE_P(Both, MissingSourceTest,
                         testing::Values(MissingCase{"Get", false}, MissingCase{"Download", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(LocalFileTransferTest, DownloadReplacesTheEarlierCopy) {
    TempFolder::Write(Target(), "earlier copy");
    RunLocalFileDownload(io, Source(), Target(), transfer, Durability::NoFlush);
    ASSERT_EQ(transfer.Result(), HttpResult::Success) << transfer.Error();
    EXPECT_EQ(TempFolder::Read(Target()), "packaged add-on");
    EXPECT_EQ(TempFolder::Names(folder / "addons"), std::vector<std::string>{"a.mcaddon"});
    EXPECT_TRUE(transfer.Data().empty());
}

TEST_F(LocalFileTransferTest, LargeFileIsCopiedExactlyInSeveralSteps) {
    const std::string content = LargeContent();
    TempFolder::Write(Source(), content);
    RunLocalFileDownload(io, Source(), Target(), transfer, Durability::NoFlush);
    ASSERT_EQ(transfer.Result(), HttpResult::Success) << transfer.Error();
    EXPECT_EQ(TempFolder::Read(Target()) == content, true);
    EXPECT_GE(faults.Writes(), 3);
    EXPECT_EQ(transfer.ReceivedBytes(), content.size());
}

TEST_F(LocalFileTransferTest, CopyWithoutTheKernelPathUsesReadAndWrite) {
    const std::string content = LargeContent();
    TempFolder::Write(Source(), content);
    io.copyRange = [](int, int, size_t) -> ssize_t {
        errno = EXDEV;
        return -1;
    };
    RunLocalFileDownload(io, Source(), Target(), transfer, Durability::NoFlush);
    ASSERT_EQ(transfer.Result(), HttpResult::Success) << transfer.Error();
    EXPECT_EQ(TempFolder::Read(Target()) == content, true);
}

struct DiskFullCase {
    const char* name;
    int failingWrite;
    bool kernelCopy;
};

class DownloadDiskFullTest : public LocalFileTransferTest,
                             public testing::WithParamInterface<DiskFullCase> {};

TEST_P(DownloadDiskFullTest, FullDiskReportsFailureAndKeepsTheEarlierCopy) {
    TempFolder::Write(Source(), LargeContent());
    TempFolder::Write(Target(), "earlier copy");
    if (!GetParam().kernelCopy) {
        io.copyRange = [](int, int, size_t) -> ssize_t {
            errno = EXDEV;
            return -1;
        };
    }
    faults.FailWrite(GetParam().failingWrite, ENOSPC);
    RunLocalFileDownload(io, Source(), Target(), transfer, Durability::NoFlush);
    EXPECT_EQ(transfer.Result(), HttpResult::DataProcessingError);
    EXPECT_NE(transfer.Error().find("No space left on device"), std::string::npos)
        << transfer.Error();
    EXPECT_NE(transfer.Error().find(Target().string()), std::string::npos) << transfer.Error();
    ExpectOnlyEarlierCopy();
}

INSTANTIATE_TEST_SUITE_P(Writes, DownloadDiskFullTest,
                         testing::Values(DiskFullCase{"KernelCopyFirst", 1, true},
                                         DiskFullCase{"KernelCopyThird", 3, true},
                                         DiskFullCase{"ReadWriteFirst", 1, false},
                                         DiskFullCase{"ReadWriteTenth", 10, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(LocalFileTransferTest, FailedFlushIsNotReportedAsSuccess) {
    TempFolder::Write(Target(), "earlier copy");
    faults.FailNextFsync(EIO);
    RunLocalFileDownload(io, Source(), Target(), transfer, Durability::Flush);
    EXPECT_EQ(transfer.Result(), HttpResult::DataProcessingError);
    ExpectOnlyEarlierCopy();
}

TEST_F(LocalFileTransferTest, UnreadableSourceMidwayIsAConnectionError) {
    TempFolder::Write(Target(), "earlier copy");
    io.copyRange = [](int, int, size_t) -> ssize_t {
        errno = EXDEV;
        return -1;
    };
    io.read = [](int, void*, size_t) -> ssize_t {
        errno = EIO;
        return -1;
    };
    RunLocalFileDownload(io, Source(), Target(), transfer, Durability::NoFlush);
    EXPECT_EQ(transfer.Result(), HttpResult::ConnectionError);
    EXPECT_NE(transfer.Error().find("Cannot read " + Source().string()), std::string::npos)
        << transfer.Error();
    ExpectOnlyEarlierCopy();
}

TEST_F(LocalFileTransferTest, CancelledTransferStopsAndKeepsTheEarlierCopy) {
    TempFolder::Write(Target(), "earlier copy");
    transfer.Cancel();
    RunLocalFileDownload(io, Source(), Target(), transfer, Durability::NoFlush);
    EXPECT_TRUE(transfer.IsDone());
    EXPECT_NE(transfer.Result(), HttpResult::Success);
    ExpectOnlyEarlierCopy();
}

}  // namespace
}  // namespace Larkspur::Platform
