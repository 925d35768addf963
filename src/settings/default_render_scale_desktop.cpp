/*
 * The desktop build's default render scale: fixed, at full size.
 */
#include "settings/settings.h"

RenderScale defaultRenderScale()
{
    return {false, 1.0f};
}
