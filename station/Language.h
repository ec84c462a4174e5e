#pragma once

#include <QString>

// The two languages of the interface.
enum class Language { Spanish, English };

// One text in both languages, chosen when it is shown.
struct BilingualText {
    const char* spanish;
    const char* english;
};

inline QString textIn(Language language, const BilingualText& text)
{
    return QString::fromUtf8(language == Language::English ? text.english : text.spanish);
}
