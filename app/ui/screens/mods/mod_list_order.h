#pragma once

#include <vector>

namespace Engine {
class RectTransform;
}  // namespace Engine

namespace Larkspur::UI::Mods {

// Shows the list items under `content` for the mod ids `shown`, in that order, one slot
// below the other from the top, and hides the rest; the content's fitter then sizes it to
// what shows. An item is a child of `content` with a ModSelectScrollViewItem; its slot is
// its rectangle's height, and its pivot places it (the list's items hang from the top, item
// n with its pivot at n + 1 slot heights).
void ShowModsInOrder(Engine::RectTransform& content, const std::vector<int>& shown);

}  // namespace Larkspur::UI::Mods
