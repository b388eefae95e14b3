#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The system clipboard's text. The window's is the desktop's (SDL); a program without a
// desktop keeps one of its own (MemoryClipboard), so copy and paste still work between its
// fields. Main thread only.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // UTF-8; empty when the clipboard holds no text.
    [[nodiscard]] virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;
};

class MemoryClipboard final : public Clipboard {
public:
    [[nodiscard]] std::string Text() const override { return text; }
    void SetText(std::string_view value) override { text = value; }

private:
    std::string text;
};

}  // namespace Engine
