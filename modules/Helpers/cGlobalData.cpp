/*
 * Formats numbers and times for labels by writing into one shared buffer and then copying the
 * result out as a string. Each formatting call clears that buffer first, so its content lasts only
 * until the next call. The layer helpers are independent of it.
 */
#include "modules/Helpers/cGlobalData.h"

#include "framework/Runtime/Main.h"
#include "modules/Helpers/IntegerMath.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/Transform.h"

namespace {

// The variable exists only so that the registration runs during static initialisation.
[[maybe_unused]] const bool registered = engine::StaticReset::Register([] { cGlobalData::SpeedString().Clear(); });

// The separator of the culture the application object chose; the invariant culture's before it exists.
char GroupSeparator() {
    const platform::CultureInfo culture =
        Main::VurnApp ? Main::VurnApp->GetCultureInfo() : platform::CultureInfo::InvariantCulture();
    const char separator = culture.GroupSeparator();
    // A culture without a group separator reports a null character; a comma stands in for it.
    return separator != '\0' ? separator : ',';
}

void AppendTwoDigits(cSpeedString& s, int value) {
    // Only 0 to 9 gain a leading zero: 7 becomes 07, 42 stays as it is.
    if (value >= 0 && value <= 9) s.Append('0');
    s.Append(value);
}

}  // namespace

int cGlobalData::Layer_UI() {
    // Looked up on the first call rather than at static initialisation, then kept.
    static const int layer = engine::LayerMask::NameToLayer("UI");
    return layer;
}

void cGlobalData::SetLayerRecursively(engine::Transform* objectTransform, int newLayer) {
    if (!objectTransform) return;
    objectTransform->gameObject().SetLayer(newLayer);
    for (engine::Transform* child : objectTransform->children()) SetLayerRecursively(child, newLayer);
}

void cGlobalData::FormatNumber(int number, cSpeedString& speedString) {
    speedString.Clear();
    speedString.Append(number, GroupSeparator());
}

void cGlobalData::SetFormattedNumber(engine::Label* textObject, int number) {
    FormatNumber(number, m_SpeedString);
    if (textObject) textObject->SetText(m_SpeedString.ToString());
}

void cGlobalData::FormatTime(float seconds, bool bIncludeHours) {
    cSpeedString& out = m_SpeedString;
    out.Clear();
    // Rounding up comes before the choice of format: 59.2 becomes 60 and prints 01:00, and 3599.5
    // already takes the hours form.
    const int s = IntegerMath::Ceil(seconds);
    if (s >= 3600) {
        const int hours = s / 3600;
        // 35999 seconds is 9:59:59, the last time with a one-digit hour.
        if (s <= 35999) out.Append('0');
        out.Append(hours).Append(':');
        // Whole minutes less those already counted as hours: 3725 seconds gives 62 - 60 = 2, so
        // the text is 01:02:05.
        AppendTwoDigits(out, s / 60 - hours * 60);
        out.Append(':');
        AppendTwoDigits(out, s % 60);
    } else if (s >= 60) {
        if (bIncludeHours) out.Append("00:");
        if (s < 600) out.Append('0');
        out.Append(s / 60).Append(':');
        AppendTwoDigits(out, s % 60);
    } else {
        out.Append(bIncludeHours ? "00:00:" : "00:");
        AppendTwoDigits(out, s);
    }
}

std::string cGlobalData::GetFormattedTime(float seconds, bool bIncludeHours) {
    FormatTime(seconds, bIncludeHours);
    return m_SpeedString.ToString();
}

void cGlobalData::SetFormattedTime(engine::Label* textObject, float seconds, bool bIncludeHours) {
    FormatTime(seconds, bIncludeHours);
    if (textObject) textObject->SetText(m_SpeedString.ToString());
}
