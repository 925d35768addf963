/*
 * The web build's default render scale: automatic, with fixed at 1.
 */
#include "settings/settings.h"

RenderScale defaultRenderScale()
{
    return {true, 1.0f};
}
