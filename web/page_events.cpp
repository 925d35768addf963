/*
 * Filters the window's events by pointer state and rescales free pointer positions, working on
 * copies in their original order.
 */
#include "page_events.h"

#include "gl/gl.h"

std::vector<InputEvent> pageEvents(const std::vector<InputEvent>& events, PagePointer pointer)
{
    const bool pointerReaches = pointer.locked || pointer.freeForPanel;
    std::vector<InputEvent> taken;
    for (const InputEvent& event : events) {
        using Kind = InputEvent::Kind;
        switch (event.kind) {
        case Kind::MouseButton:
        case Kind::CursorMove:
        case Kind::Scroll:
            // Skips to the next event, whereas break only leaves the switch. Keys, characters and
            // cursor jumps pass in either case.
            if (!pointerReaches)
                continue;
            break;
        case Kind::Key:
        case Kind::Char:
        case Kind::CursorJump:
            break;
        }
        taken.push_back(event);
        const bool position = event.kind == Kind::CursorMove || event.kind == Kind::CursorJump;
        // With unitsPerPixel at 0.5, x = 800 becomes 400.
        if (position && !pointer.locked) {
            taken.back().x *= pointer.unitsPerPixel;
            taken.back().y *= pointer.unitsPerPixel;
        }
    }
    return taken;
}
