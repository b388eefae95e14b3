#include "platform/host/start_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace Larkspur::Platform {
namespace {

// The packaged assets, as the program reads them.
const std::filesystem::path Assets = std::string(LARKSPUR_BINARY_DIR) + "/assets";

// The English text the code keeps, for when the table cannot be read, is the table's own.
TEST(StartErrorTest, EveryCauseSpeaksTheTablesLanguageAndKeepsItsEnglish) {
    for (const int error : {ENOTDIR, EACCES, ENOSPC, EIO}) {
        const StartError failure = DataFolderStartError("/d/larkspur", error);
        EXPECT_EQ(failure.Localized(Assets, "en_GB.UTF-8"), failure.what()) << failure.Key();
        const std::string russian = failure.Localized(Assets, "ru_RU.UTF-8");
        EXPECT_NE(russian, failure.what()) << failure.Key();
        EXPECT_NE(russian.find("/d/larkspur"), std::string::npos) << russian;
        EXPECT_NE(russian.find("--data-dir"), std::string::npos) << russian;
    }
    EXPECT_NE(std::string(DataFolderStartError("/d", EIO).what()).find("(Input/output error)"),
              std::string::npos);
}

TEST(StartErrorTest, WithoutTheTablesItIsEnglish) {
    const StartError failure = DataFolderStartError("/d/larkspur", ENOSPC);
    EXPECT_EQ(failure.Localized("/nonexistent/assets", "de_DE"), failure.what());
}

}  // namespace
}  // namespace Larkspur::Platform
