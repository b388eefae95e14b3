/*
 * Checks which URLs count as secure, one table row at a time: https to a named host, or plain http
 * if the host is the machine itself. Each row is its own test, and a failure prints the URL.
 */
#include "engine/services/secure_url.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct UrlCase {
    const char* url;
    bool secure;
};

class SecureUrl : public testing::TestWithParam<UrlCase> {};

TEST_P(SecureUrl, AllowsHttpsAndPlainHttpOnlyToLoopback) {
    EXPECT_EQ(IsSecureUrl(GetParam().url), GetParam().secure) << GetParam().url;
}

// Several refused rows only look like loopback: 127.0.0.1.example.org begins with the address but
// is another host, so the whole host must be compared. A user part is refused even before a
// loopback address or under https.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecureUrl,
    testing::Values(
        UrlCase{"https://example.org/index.json", true}, UrlCase{"HTTPS://example.org/", true},
        UrlCase{"http://127.0.0.1:8080/index.json", true}, UrlCase{"http://127.4.5.6/x", true},
        UrlCase{"http://localhost:1/x", true}, UrlCase{"http://[::1]:80/x", true},
        UrlCase{"http://example.org/index.json", false}, UrlCase{"http://10.0.0.1/x", false},
        UrlCase{"http://127.0.0.1.example.org/x", false},
        UrlCase{"http://localhost.example.org/x", false}, UrlCase{"http://[::2]/x", false},
        UrlCase{"http://user@127.0.0.1/x", false}, UrlCase{"https://user:pw@example.org/x", false},
        UrlCase{"https://example.org/a b", false}, UrlCase{"https:///x", false},
        UrlCase{"ftp://example.org/x", false}, UrlCase{"file:///etc/passwd", false},
        UrlCase{"", false}));

}  // namespace
}  // namespace Engine
