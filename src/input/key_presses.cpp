/*
 * Counts presses per key until they are taken; both takes return false at zero, so the unsigned
 * count never wraps.
 */
#include "input/key_presses.h"

namespace {

bool named(int key)
{
    return key >= 0 && key <= GLFW_KEY_LAST;
}

} // namespace

void KeyPresses::press(int key)
{
    if (named(key))
        ++waiting[size_t(key)];
}

bool KeyPresses::takeOne(int key)
{
    if (!named(key) || waiting[size_t(key)] == 0)
        return false;
    // Two taps in one frame leave 1 here for the next call.
    --waiting[size_t(key)];
    return true;
}

bool KeyPresses::takeAll(int key)
{
    if (!named(key) || waiting[size_t(key)] == 0)
        return false;
    waiting[size_t(key)] = 0;
    return true;
}
