/*
 * Reflects the sprite and the aspect flag after the fields the graphic reflects itself.
 */
#include "engine/ui/image.h"

#include "engine/scene/reflect.h"

namespace Engine {

void Image::Reflect(Reflector& reflector) {
    Graphic::Reflect(reflector);
    reflector.Field("sprite", sprite);
    reflector.Field("preserveAspect", preserveAspect);
}

}  // namespace Engine
