#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The ordered name=value lines that survive a restart ("Config.cfg").
// A line belongs to a name when the text before its first "=" equals the name, ignoring case;
// the first such line wins. Lines without "=" are kept in place and never matched.
class SettingsStore {
public:
    enum class Encoding { Utf8, Utf8WithMark, Utf16LE, Utf16BE, Latin1 };

    QString value(const QString& name) const;
    // An empty value removes the name's first line; a new name becomes the last line.
    void setValue(const QString& name, const QString& value);

    // Replaces every line by the file's and returns true; returns false, store unchanged, when
    // there is no such file; raises platform::Error (store unchanged) when it cannot be read.
    bool loadFromFile(const QString& fileName);
    // Replaces the file as a whole, atomically where the folder allows it and in place where
    // it does not (a read-only folder, a bind-mounted file); a symbolic link's target is
    // written. Raises platform::Error; an atomic write that fails keeps the old file.
    void saveToFile(const QString& fileName) const;

    const QStringList& lines() const { return lines_; }

    static QStringList splitLines(const QString& text, bool* endsWithLineBreak);
    static QString decode(const QByteArray& bytes, Encoding* encoding);
    static QByteArray encode(const QString& text, Encoding encoding);

private:
    qsizetype indexOf(const QString& name) const;
    static void writeInPlace(const QString& fileName, const QByteArray& bytes);

    QStringList lines_ {QString()};
    Encoding encoding_ = Encoding::Utf8;
    bool endsWithLineBreak_ = true;
};
