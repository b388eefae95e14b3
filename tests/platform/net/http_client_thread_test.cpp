#include "platform/net/curl_http_client.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/threading/dispatcher.h"
#include "tests/support/file_faults.h"
#include "tests/support/local_http_server.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform {
namespace {

using Engine::HttpRequest;
using Engine::HttpResult;
using Engine::Testing::TempFolder;
using Testing::Gate;
using Testing::LocalHttpServer;
using Route = LocalHttpServer::Route;

// Generous: only a broken client ever comes near it, and then the test fails instead of
// hanging the run.
constexpr std::chrono::seconds Limit{20};

std::string Text(const std::vector<std::byte>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Repeats the alphabet, so index 27 holds 'B'. Because 65536 % 26 is 16, a 64 KiB block lost or
// written twice shifts the letters after it, and the comparison shows it.
std::string Body(std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        body[i] = static_cast<char>('A' + i % 26);
    }
    return body;
}

class HttpClientTest : public testing::Test {
protected:
    HttpClientTest() {
        CurlHttpClient::Options options;
        // The client does its file work through the fault injector, so a fault set later in a test
        // strikes the client's own steps and not the test's reads and writes through TempFolder.
        options.fileIo = faults.Io();
        client = std::make_unique<CurlHttpClient>(std::move(options));
        // The target's folder has to exist beforehand, as a download does not create it.
        std::filesystem::create_directories(folder / "addons");
        TempFolder::Write(folder / "assets" / "addons" / "a.mcaddon", "packaged add-on");
    }

    // Takes the request and hands it back so that calls can be chained. It uses EXPECT because
    // ASSERT cannot return from a function with a result; after a timeout the test goes on with an
    // unfinished request.
    std::unique_ptr<HttpRequest> Finished(std::unique_ptr<HttpRequest> request) {
        EXPECT_TRUE(request->WaitUntilDone(Limit));
        return request;
    }
    std::filesystem::path Target() const { return folder / "addons" / "a.mcaddon"; }
    // The caller must have written "earlier copy" to the target first. Comparing the full list of
    // names also catches a temporary file left in the folder.
    void ExpectOnlyEarlierCopy() const {
        EXPECT_EQ(TempFolder::Names(folder / "addons"), std::vector<std::string>{"a.mcaddon"});
        EXPECT_EQ(TempFolder::Read(Target()), "earlier copy");
    }

    // The order counts at the end: members are destroyed from the last to the first, so the client
    // goes before the server, the faults and the folder that its requests use.
    TempFolder folder;
    Testing::FileFaults faults;
    LocalHttpServer server;
    std::unique_ptr<CurlHttpClient> client;
};

TEST_F(HttpClientTest, GetReceivesTheBodyAndTheStatus) {
    server.Serve("/mod", Route::Ok("add-on bytes"));
    auto request = Finished(client->Get(server.Url("/mod")));
    EXPECT_EQ(request->Result(), HttpResult::Success) << request->Error();
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(Text(request->Data()), "add-on bytes");
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_TRUE(request->Error().empty());
}

TEST_F(HttpClientTest, ErrorStatusIsAProtocolErrorWithTheCode) {
    server.Serve("/gone", Route::WithStatus(404, "not here"));
    // The query is added to the request only, not to the route. The error must name the address
    // without it, since a query can carry a key that does not belong in a log.
    auto request = Finished(client->Get(server.Url("/gone") + "?key=secret"));
    EXPECT_EQ(request->Result(), HttpResult::ProtocolError);
    EXPECT_EQ(request->ResponseCode(), 404);
    EXPECT_NE(request->Error().find("HTTP/1.1 404 Not Found"), std::string::npos)
        << request->Error();
    EXPECT_NE(request->Error().find(server.Url("/gone")), std::string::npos);
    EXPECT_EQ(request->Error().find("secret"), std::string::npos) << request->Error();
}

TEST_F(HttpClientTest, RefusedAndDroppedConnectionsAreConnectionErrors) {
    server.Serve("/dropped", Route::Dropped(Body(10000), 100));
    for (const auto& url : {LocalHttpServer::RefusingUrl(), server.Url("/dropped")}) {
        auto request = Finished(client->Get(url));
        EXPECT_EQ(request->Result(), HttpResult::ConnectionError) << url;
        EXPECT_NE(request->Error().find("Cannot GET http://127.0.0.1:"), std::string::npos)
            << request->Error();
    }
}

TEST_F(HttpClientTest, UnsupportedUrlIsRefusedAtOnce) {
    for (const char* url : {"ftp://example.com/a", "relative/a.mcaddon", ""}) {
        // Finished is not used here: the request must already be done when Get returns, without
        // any wait.
        auto request = client->Get(url);
        ASSERT_TRUE(request->IsDone()) << url;
        EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
        EXPECT_FALSE(request->Error().empty());
    }
}

TEST_F(HttpClientTest, FileUrlsOfPackagedAssetsGoThroughTheSameInterface) {
    const auto source = folder / "assets" / "addons" / "a.mcaddon";
    // A file URL and a plain absolute path must lead to the same bytes.
    for (const auto& url : {"file://" + source.string(), source.string()}) {
        auto request = Finished(client->Get(url));
        EXPECT_EQ(request->Result(), HttpResult::Success) << url;
        EXPECT_EQ(Text(request->TakeData()), "packaged add-on");
    }
    auto missing = Finished(client->Get("file://" + (folder / "nothing").string()));
    // A file has no HTTP status, so a missing one counts as a connection error and not as a
    // protocol error.
    EXPECT_EQ(missing->Result(), HttpResult::ConnectionError);
    EXPECT_NE(missing->Error().find("No such file or directory"), std::string::npos);
}

struct DownloadSource {
    const char* name;
    bool http;
};

// Runs each TEST_P once over HTTP and once from a local file, so both sources are held to the same
// rules for the target.
class DownloadTest : public HttpClientTest, public testing::WithParamInterface<DownloadSource> {
protected:
    // Puts the content behind the source under test and returns its address. Both branches replace
    // what an earlier call set up, so a test should use one content at a time.
    std::string UrlOf(const std::string& content) {
        if (GetParam().http) {
            server.Serve("/a.mcaddon", Route::Ok(content));
            return server.Url("/a.mcaddon");
        }
        const auto source = folder / "assets" / "addons" / "a.mcaddon";
        TempFolder::Write(source, content);
        return "file://" + source.string();
    }
};

TEST_P(DownloadTest, DownloadReplacesTheEarlierCopyWhenComplete) {
    TempFolder::Write(Target(), "earlier copy");
    // The 7 extra bytes leave a last block that is not full, whatever power of two above 4 the
    // copy uses as its block size.
    const std::string content = Body(3 * 1024 * 1024 + 7);
    auto request = Finished(client->DownloadToFile(UrlOf(content), Target()));
    ASSERT_EQ(request->Result(), HttpResult::Success) << request->Error();
    // Compared as a bool so that a failure does not print megabytes of text.
    EXPECT_EQ(TempFolder::Read(Target()) == content, true);
    EXPECT_EQ(TempFolder::Names(folder / "addons"), std::vector<std::string>{"a.mcaddon"});
    // The body went to the file, so none of it is kept in memory; the byte count still covers all
    // of it.
    EXPECT_TRUE(request->Data().empty());
    EXPECT_EQ(request->ReceivedBytes(), content.size());
}

TEST_P(DownloadTest, FullDiskOnAWriteFailsAndKeepsTheEarlierCopy) {
    TempFolder::Write(Target(), "earlier copy");
    const std::string url = UrlOf(Body(3 * 1024 * 1024));
    // Failing the first write leaves nothing written, while failing the second leaves a part that
    // has to be discarded. The second round also relies on the first having kept the earlier copy.
    for (int failing : {1, 2}) {
        faults.FailWrite(failing, ENOSPC);
        auto request = Finished(client->DownloadToFile(url, Target()));
        EXPECT_EQ(request->Result(), HttpResult::DataProcessingError) << failing;
        EXPECT_NE(request->Error().find("No space left on device"), std::string::npos)
            << request->Error();
        ExpectOnlyEarlierCopy();
    }
}

// Every file step fails in turn (opening the source or the temporary file, a read, a write, a
// flush, the rename, the folder flush), with each error, until a run reaches no fault.
TEST_P(DownloadTest, AFaultAtAnyStepKeepsTheEarlierCopyOrGivesTheWholeNewOne) {
    // A few of libcurl's buffers, so a run has several writes but the loop stays short.
    const std::string content = Body(64 * 1024 + 7);
    const std::string url = UrlOf(content);
    for (const int error : {EACCES, ENOSPC, EIO}) {
        // The count has no fixed end: a source with ten file steps takes eleven rounds, the last
        // one reaching no fault. Steps added to the copy are therefore covered without a change
        // here.
        for (int nth = 1;; ++nth) {
            ASSERT_LT(nth, 100) << "a copy that never ends";
            // Restored in each round, because a round may have put the new content in place.
            TempFolder::Write(Target(), "earlier copy");
            faults.FailOperation(nth, error);
            auto request = Finished(client->DownloadToFile(url, Target()));
            const bool reached = faults.OperationFailed();
            const std::string now = TempFolder::Read(Target());
            if (request->Succeeded()) {
                EXPECT_TRUE(now == content) << "step " << nth;
            } else {
                // A failure is accepted only if the injected fault was really reached; otherwise
                // something else went wrong.
                EXPECT_TRUE(reached);
                // A failed request may still leave the new content: when the folder flush after
                // the rename fails, the whole file is already in place but the error is reported.
                EXPECT_TRUE(now == "earlier copy" || now == content) << "step " << nth;
                EXPECT_EQ(request->ErrorNumber(), error) << request->Error();
                EXPECT_NE(request->Error().find(
                              std::error_code(error, std::generic_category()).message()),
                          std::string::npos)
                    << request->Error();
                EXPECT_NE(request->Error().find(folder.Path().string()), std::string::npos)
                    << request->Error();
            }
            EXPECT_EQ(TempFolder::Names(folder / "addons"), std::vector<std::string>{"a.mcaddon"})
                << "step " << nth;
            if (!reached) {
                break;
            }
        }
    }
}

TEST_P(DownloadTest, MissingFolderFailsWithoutCreatingIt) {
    const auto target = folder / "no-such-folder" / "a.mcaddon";
    auto request = Finished(client->DownloadToFile(UrlOf("content"), target));
    EXPECT_EQ(request->Result(), HttpResult::DataProcessingError);
    EXPECT_NE(request->Error().find("No such file or directory"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(target.parent_path()));
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sources, DownloadTest,
                         testing::Values(DownloadSource{"Http", true},
                                         DownloadSource{"FileUrl", false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(HttpClientTest, ErrorStatusOrDropLeavesTheEarlierCopy) {
    TempFolder::Write(Target(), "earlier copy");
    // The 404 has a body of its own, which must not end up in the target as if it were the add-on.
    server.Serve("/missing", Route::WithStatus(404, "error page"));
    server.Serve("/dropped", Route::Dropped(Body(100000), 5000));
    auto missing = Finished(client->DownloadToFile(server.Url("/missing"), Target()));
    EXPECT_EQ(missing->Result(), HttpResult::ProtocolError);
    auto dropped = Finished(client->DownloadToFile(server.Url("/dropped"), Target()));
    EXPECT_EQ(dropped->Result(), HttpResult::ConnectionError);
    ExpectOnlyEarlierCopy();
}

TEST_F(HttpClientTest, SlowBodyShowsProgressBetweenZeroAndOne) {
    auto gate = std::make_shared<Gate>();
    server.Serve("/slow", Route::Held(Body(100000), gate, 25000));
    auto request = client->Get(server.Url("/slow"));
    // The first quarter arrives and then the server holds the rest until the gate opens.
    const auto deadline = std::chrono::steady_clock::now() + Limit;
    while (request->ReceivedBytes() < 25000 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_GE(request->ReceivedBytes(), 25000u) << "the first quarter did not arrive in time";
    EXPECT_FALSE(request->IsDone());
    EXPECT_NEAR(request->DownloadProgress(), 0.25f, 0.001f);
    EXPECT_EQ(request->Result(), HttpResult::InProgress);
    gate->Open();
    ASSERT_TRUE(request->WaitUntilDone(Limit));
    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(request->Data().size(), 100000u);
}

TEST_F(HttpClientTest, MainThreadWaitNeedsNoDispatcher) {
    // The copy step waits on the main thread, where nothing runs the dispatcher meanwhile:
    // the request must finish on its own.
    Engine::MainThreadDispatcher dispatcher;
    // An empty task serves as a marker: if it is still pending at the end, nothing ran the
    // dispatcher during the wait.
    dispatcher.Enqueue([] {});
    server.Serve("/mod", Route::Ok(Body(200000)));
    auto http = client->Get(server.Url("/mod"));
    auto file = client->Get((folder / "assets" / "addons" / "a.mcaddon").string());
    const auto deadline = std::chrono::steady_clock::now() + Limit;
    // Polls IsDone and never calls WaitUntilDone, so completion must become visible without a call
    // that could help it along.
    while (!(http->IsDone() && file->IsDone()) && std::chrono::steady_clock::now() < deadline) {
        // the busy wait the copy step does
    }
    EXPECT_TRUE(http->Succeeded());
    EXPECT_TRUE(file->Succeeded());
    EXPECT_EQ(dispatcher.PendingCount(), 1u);
}

TEST_F(HttpClientTest, DisposingAHeldDownloadRemovesItsTemporaryFile) {
    TempFolder::Write(Target(), "earlier copy");
    auto gate = std::make_shared<Gate>();
    server.Serve("/held", Route::Held(Body(100000), gate, 30000));
    auto request = client->DownloadToFile(server.Url("/held"), Target());
    const auto deadline = std::chrono::steady_clock::now() + Limit;
    while (request->ReceivedBytes() < 30000 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    // Half-way, nothing of the new file is visible beside the earlier copy.
    ExpectOnlyEarlierCopy();
    // The gate is still closed, so the transfer cannot complete by itself; Dispose has to end it
    // and have it done on return.
    request->Dispose();
    EXPECT_TRUE(request->IsDone());
    EXPECT_NE(request->Result(), HttpResult::Success);
    ExpectOnlyEarlierCopy();
    gate->Open();
}

TEST_F(HttpClientTest, StalledTransferEndsAsAConnectionError) {
    // A server that stops sending must not leave the request, and a wait on it, hanging.
    CurlHttpClient::Options options;
    // A separate client with a one-second limit keeps the test short and leaves the fixture's
    // client as it is.
    options.curl.stallSeconds = 1;
    CurlHttpClient impatient(std::move(options));
    auto gate = std::make_shared<Gate>();
    // The server holds back the entire body, and the gate opens only after the checks, so the
    // stall limit is what must end the request.
    server.Serve("/stalled", Route::Held(Body(1000), gate, 0));
    auto request = impatient.Get(server.Url("/stalled"));
    ASSERT_TRUE(request->WaitUntilDone(Limit));
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_NE(request->Error().find("Cannot GET " + server.Url("/stalled")), std::string::npos)
        << request->Error();
    gate->Open();
}

TEST_F(HttpClientTest, ClientGoingAwayFinishesEveryRequest) {
    auto gate = std::make_shared<Gate>();
    server.Serve("/held", Route::Held(Body(1000), gate, 10));
    auto request = client->Get(server.Url("/held"));
    // The request outlives its client. No wait follows, so the client's destructor must itself
    // finish the request, and the result must stay readable afterwards.
    client.reset();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request aborted");
    gate->Open();
}

TEST_F(HttpClientTest, RequestsFromSeveralThreadsAllComplete) {
    server.Serve("/mod", Route::Ok("shared"));
    std::vector<std::thread> threads;
    // Each thread writes only its own element, so no lock is needed. That would not hold for a
    // vector of bool, whose elements share bytes.
    std::vector<int> successes(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5; ++i) {
                auto request = client->Get(server.Url("/mod"));
                if (request->WaitUntilDone(Limit) && request->Succeeded() &&
                    Text(request->Data()) == "shared") {
                    ++successes[static_cast<std::size_t>(t)];
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(successes, std::vector<int>(4, 5));
    // Four threads with five requests each make 20, so each Get reached the server once, with no
    // repeats and no shared answers.
    EXPECT_EQ(server.RequestCount("/mod"), 20);
}

}  // namespace
}  // namespace Larkspur::Platform
