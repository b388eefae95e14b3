/*
 * Counts only real changes of direction, so repeating a value keeps the revision.
 */
#include "engine/ui/layout_direction.h"

namespace Engine {

void LayoutDirection::SetRightToLeft(bool value) {
    if (value == rightToLeft) {
        return;
    }
    rightToLeft = value;
    ++revision;
}

}  // namespace Engine
