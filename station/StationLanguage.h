#pragma once

#include "station/Language.h"

#include <QObject>
#include <QString>

class StationSettings;

// The language of the interface: the one every text is shown in from now on, and the one the
// windows' captions are written in, which the start-up applies a moment later than the first.
class StationLanguage : public QObject {
    Q_OBJECT
public:
    explicit StationLanguage(StationSettings& settings, QObject* parent = nullptr);

    Language current() const { return current_; }
    void setCurrent(Language language);
    // The operator's choice: the current language, stored, and every caption written in it.
    void choose(Language language);
    // Every window writes its captions in this language.
    void writeCaptions(Language language);

    QString text(const BilingualText& text) const;

signals:
    void currentChanged(Language language);
    void captionsWritten(Language language);

private:
    StationSettings& settings_;
    Language current_ = Language::Spanish;
};
