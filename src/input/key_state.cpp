/*
 * Keeps two records per key: whether it is down, and how many presses wait to be taken. A press
 * sets both, while a release clears only the first, so a finished tap can still be taken.
 */
#include "input/key_state.h"

namespace {

bool named(int key)
{
    return key >= 0 && key <= GLFW_KEY_LAST;
}

} // namespace

KeyState::KeyState(std::vector<std::pair<int, int>> standIns_) : standIns(std::move(standIns_)) {}

void KeyState::pressed(int key, bool withheld)
{
    if (!named(key))
        return;
    // Set before the `withheld` test, so a kept press still shows as down but leaves nothing to
    // take.
    keysDown[size_t(key)] = true;
    if (withheld)
        return;
    addPress(key);
    for (const auto& [standIn, forKey] : standIns)
        if (standIn == key)
            addPress(forKey);
}

void KeyState::addPress(int key)
{
    if (named(key))
        ++waiting[size_t(key)];
}

void KeyState::released(int key)
{
    if (named(key))
        keysDown[size_t(key)] = false;
}

bool KeyState::down(int key) const
{
    if (!named(key))
        return false;
    if (keysDown[size_t(key)])
        return true;
    for (const auto& [standIn, forKey] : standIns)
        if (forKey == key && keysDown[size_t(standIn)])
            return true;
    return false;
}

bool KeyState::takeOne(int key)
{
    if (!named(key) || waiting[size_t(key)] == 0)
        return false;
    --waiting[size_t(key)];
    return true;
}

bool KeyState::takeAll(int key)
{
    if (!named(key) || waiting[size_t(key)] == 0)
        return false;
    waiting[size_t(key)] = 0;
    return true;
}
