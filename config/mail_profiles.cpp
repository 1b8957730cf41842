#include "config/mail_profiles.h"

#include "config/ini_file.h"

#include <algorithm>

bool appendProfile(Settings& settings, const QString& name)
{
    if (settings.ProfileCount >= MaxProfiles)
        return false;
    MailProfile& slot = settings.Profiles[settings.ProfileCount];
    slot = MailProfile{};
    slot.Name = name;
    ++settings.ProfileCount;
    return true;
}

void deleteProfile(Settings& settings, int index)
{
    const int count = std::min(int(settings.ProfileCount), MaxProfiles);
    if (index < 0 || index >= count)
        return;
    auto& table = settings.Profiles;
    std::move(table.begin() + index + 1, table.begin() + count, table.begin() + index);
    table[size_t(count - 1)] = MailProfile{};
    settings.ProfileCount = uint8_t(count - 1);
}

std::optional<uint8_t> dailyHourFromText(const QString& text)
{
    const auto n = parseIniInteger(QString(QLatin1Char('0') + text));
    if (!n)
        return std::nullopt;
    return uint8_t(uint32_t(*n) & 0xFF);
}
