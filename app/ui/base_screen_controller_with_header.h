#pragma once

// The header refinements live beside the close refinements they extend.
#include "app/ui/base_screen_controller_with_close.h"
#include "app/ui/base_screen_view_with_close.h"
