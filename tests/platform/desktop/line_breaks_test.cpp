#include <gtest/gtest.h>

#include "engine/core/utf8.h"
#include "platform/desktop/line_breaks.h"

namespace Larkspur::Platform::Desktop {
namespace {

struct BreakCase {
    const char* name;
    const char* text;
    // Per character: '|' a line may end after it, '!' it must, '.' it may not.
    const char* breaks;
};

class LineBreaksTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaksTest, LinesMayEndWhereTheRulesAllow) {
    const std::u32string text = Engine::DecodeUtf8(GetParam().text);
    std::string found;
    for (const Engine::LineBreak rule : FindLineBreaks(text)) {
        found += rule == Engine::LineBreak::Allowed     ? '|'
                 : rule == Engine::LineBreak::Mandatory ? '!'
                                                        : '.';
    }
    EXPECT_EQ(found, GetParam().breaks);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LineBreaksTest,
    ::testing::Values(BreakCase{"Latin", "Mods are here", "....|...|...."},
                      BreakCase{"LineBreak", "ab\ncd", "..!.."},
                      BreakCase{"Hyphen", "add-on", "...|.."},
                      // Japanese: between any two characters, never before the full stop.
                      BreakCase{"Japanese", "日本語です。", "||||.."},
                      // Chinese: likewise, never before the comma.
                      BreakCase{"Chinese", "安装模组，开始", "|||.||."},
                      // Korean: at spaces only, never inside a word.
                      BreakCase{"Korean", "모드를 설치합니다.", "...|......"},
                      BreakCase{"Arabic", "ثبّت الآن", "....|...."}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace Larkspur::Platform::Desktop
