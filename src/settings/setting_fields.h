#pragma once

#include <variant>

#include "settings/settings.h"

// One value of the settings, as the panel shows it and --set names it: the
// uniform's name where the value is one, and the range it may take.
struct SettingField {
    const char* name;
    const char* help;
    std::variant<float Settings::*, glm::vec3 Settings::*, bool Settings::*, RenderScale Settings::*> value;
    float min = 0.0f;
    float max = 1.0f;
};

// Every value of the settings, in the panel's order.
extern const SettingField settingFields[12];
