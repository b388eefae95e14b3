/*
 * Exposes the image's sprite and aspect setting to the reflector, after the Graphic fields.
 */
#include "engine/ui/image.h"

namespace Engine {

void Image::Reflect(Reflector& reflector) {
    Graphic::Reflect(reflector);
    reflector.Field("sprite", sprite);
    reflector.Field("preserveAspect", preserveAspect);
}

}  // namespace Engine
