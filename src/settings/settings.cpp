/*
 * Turns NAME=VALUE text into settings, and settings back into the options that recreate them, both
 * driven by one table. assignSetting finds the row by name and hands the text to assignField,
 * which parses it, checks the range and only then writes. setOptions goes the other way: it
 * formats each row and keeps those that differ from a fresh Settings, and commandLineOf puts the
 * camera's pose in front. The type held in a row's variant picks the parser and the formatter, so
 * a new kind of value needs a branch in both.
 */
#include "settings/settings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "text/number_text.h"
#include "settings/setting_fields.h"

// Row order is also the order of setOptions and of the names listed for an unknown one. The view
// has no row, so neither --set nor resetFields reaches it. The two switches leave the range at its
// default, as assignField checks none for them.
const SettingField settingFields[12] = {
    {"fogStart", "fog begins, distance from the eye", &Settings::fogStart, 0.0f, 100.0f},
    {"fogEnd", "fog hides everything", &Settings::fogEnd, 0.0f, 100.0f},
    {"parallaxStr", "depth of the floor's relief", &Settings::parallaxStr, 0.0f, 0.2f},
    {"exposure", "brightness before tone mapping", &Settings::exposure, 0.05f, 8.0f},
    {"bloomStrength", "glow added with bloom on", &Settings::bloomStrength, 0.0f, 8.0f},
    {"lampPos", "the floor's lamp (x,y,z)", &Settings::lampPos, -100.0f, 100.0f},
    {"sunPos", "the shadow-casting light (x,y,z)", &Settings::sunPos, -6.0f, 6.0f},
    {"spinSpeed", "crates' turn, radians a second", &Settings::spinSpeed, -20.0f, 20.0f},
    {"renderScale", "the picture drawn at this part of the window's size, or auto: as large as the frame time allows",
     &Settings::renderScale, 0.25f, 1.0f},
    {"frameTarget", "milliseconds a frame may take at an auto render scale", &Settings::frameTarget, 5.0f, 500.0f},
    {"bloom", "bloom on (1) or off (0)", &Settings::bloom},
    {"wireframe", "wireframe on (1) or off (0)", &Settings::wireframe},
};

namespace {

bool parsePosition(const std::string& text, glm::vec3& position)
{
    // Empty unless the text holds exactly three numbers, so the indexes below are valid and a
    // failure leaves `position` as it was.
    const std::vector<float> numbers = parseNumbers(text, 3);
    if (numbers.empty())
        return false;
    position = glm::vec3(numbers[0], numbers[1], numbers[2]);
    return true;
}

bool parseSwitch(const std::string& text, bool& on)
{
    // `on` is written only when a word matches, which lets assignField pass the setting itself.
    if (text == "1" || text == "on" || text == "true")
        on = true;
    else if (text == "0" || text == "off" || text == "false")
        on = false;
    else
        return false;
    return true;
}

bool inRange(float value, const SettingField& field)
{
    // Both ends belong to the range: renderScale takes 0.25 and 1.
    return value >= field.min && value <= field.max;
}

std::string formatValue(const Settings& settings, const SettingField& field)
{
    // get_if gives a pointer to the stored member pointer, hence two stars: one fetches the member
    // pointer, the other applies it to `settings`.
    if (auto number = std::get_if<float Settings::*>(&field.value))
        return formatNumber(settings.**number);
    // While automatic, `fixed` does not show, so two automatic scales format alike whatever their
    // fixed parts.
    if (auto scale = std::get_if<RenderScale Settings::*>(&field.value))
        return (settings.**scale).automatic ? "auto" : formatNumber((settings.**scale).fixed);
    if (auto position = std::get_if<glm::vec3 Settings::*>(&field.value)) {
        const glm::vec3& p = settings.**position;
        return formatNumber(p.x) + "," + formatNumber(p.y) + "," + formatNumber(p.z);
    }
    return settings.*std::get<bool Settings::*>(field.value) ? "1" : "0";
}

std::string range(const SettingField& field)
{
    return formatNumber(field.min) + " to " + formatNumber(field.max);
}

// Parses `text` into the field of `settings`; "" or what is wrong with it.
std::string assignField(Settings& settings, const SettingField& field, const std::string& text)
{
    const std::string what = std::string(field.name) + " ";
    if (auto number = std::get_if<float Settings::*>(&field.value)) {
        float value = 0.0f;
        if (!parseNumber(text, value))
            return what + "needs a number, not \"" + text + "\"";
        if (!inRange(value, field))
            return what + "needs a number from " + range(field) + ", not \"" + text + "\"";
        settings.**number = value;
    } else if (auto scale = std::get_if<RenderScale Settings::*>(&field.value)) {
        float value = 0.0f;
        // Only the flag changes here and `fixed` keeps its earlier value; a number replaces both.
        if (text == "auto")
            (settings.**scale).automatic = true;
        else if (!parseNumber(text, value) || !inRange(value, field))
            return what + "needs auto or a number from " + range(field) + ", not \"" + text + "\"";
        else
            settings.**scale = RenderScale{false, value};
    } else if (auto position = std::get_if<glm::vec3 Settings::*>(&field.value)) {
        glm::vec3 value;
        if (!parsePosition(text, value))
            return what + "needs three numbers x,y,z, not \"" + text + "\"";
        // One range serves all three parts: sunPos=0,7,0 is refused because 7 is above 6.
        if (!inRange(value.x, field) || !inRange(value.y, field) || !inRange(value.z, field))
            return what + "needs each of x,y,z from " + range(field) + ", not \"" + text + "\"";
        settings.**position = value;
    } else if (!parseSwitch(text, settings.*std::get<bool Settings::*>(field.value))) {
        return what + "needs 1 or 0 (on or off), not \"" + text + "\"";
    }
    return "";
}

} // namespace

std::string assignSetting(Settings& settings, const std::string& assignment)
{
    const size_t equals = assignment.find('=');
    // With no '=' the position is npos and the whole text becomes the name, so a bare "fogStart"
    // is still found and answered with its default as an example, fogStart=5.8.
    const std::string name = assignment.substr(0, equals);
    for (const SettingField& field : settingFields) {
        if (name != field.name)
            continue;
        if (equals == std::string::npos)
            return "--set " + name + " needs a value: --set " + name + "=" + formatValue(Settings{}, field);
        return assignField(settings, field, assignment.substr(equals + 1));
    }
    std::string names;
    for (const SettingField& field : settingFields)
        names += std::string(names.empty() ? "" : ", ") + field.name;
    return "--set knows no \"" + name + "\" (it knows " + names + ")";
}

void resetFields(Settings& settings)
{
    const Settings defaults;
    // The same member pointer reads the default and writes the setting, so the generic lambda fits
    // whichever type the row holds.
    for (const SettingField& field : settingFields)
        std::visit([&](auto member) { settings.*member = defaults.*member; }, field.value);
}

std::string setOptions(const Settings& settings)
{
    const Settings defaults;
    std::string options;
    for (const SettingField& field : settingFields) {
        const std::string value = formatValue(settings, field);
        // Comparing the texts spares a comparison for each type. With bloom alone switched on, the
        // result is "--set bloom=1".
        if (value != formatValue(defaults, field))
            options += std::string(options.empty() ? "" : " ") + "--set " + field.name + "=" + value;
    }
    return options;
}

std::string commandLineOf(const CameraPose& camera, const Settings& settings)
{
    const std::string changed = setOptions(settings);
    return "--camera " + poseText(camera) + (changed.empty() ? "" : " " + changed);
}
