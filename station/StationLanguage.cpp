/*
 * Holds the current language and signals it. setCurrent emits only on a real change, while choose
 * always stores the choice in the settings and has every caption rewritten, even when the language
 * is unchanged.
 */
#include "station/StationLanguage.h"

#include "station/StationSettings.h"

StationLanguage::StationLanguage(StationSettings& settings, QObject* parent)
    : QObject(parent), settings_(settings)
{
}

void StationLanguage::setCurrent(Language language)
{
    if (language == current_)
        return;
    current_ = language;
    emit currentChanged(language);
}

void StationLanguage::choose(Language language)
{
    setCurrent(language);
    settings_.setLanguage(language);
    writeCaptions(language);
}

void StationLanguage::writeCaptions(Language language)
{
    emit captionsWritten(language);
}

QString StationLanguage::text(const BilingualText& text) const
{
    return textIn(current_, text);
}
