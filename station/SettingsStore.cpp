/*
 * Reads and writes the store's lines while keeping the file's own form. decode tells the encoding
 * from a byte-order mark; without one it keeps valid UTF-8 as UTF-8 and takes anything else as
 * Latin-1. loadFromFile also keeps whether the last line ended with a break. saveToFile joins the
 * lines with CRLF, encodes them in the kept encoding and writes through QSaveFile, rewriting the
 * file in place when the rename fails. Names are found by a linear scan over the lines.
 */
#include "station/SettingsStore.h"

#include "platform/ui/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QByteArray utf8Mark("\xEF\xBB\xBF", 3);
const QByteArray utf16LEMark("\xFF\xFE", 2);
const QByteArray utf16BEMark("\xFE\xFF", 2);

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes, bool* valid)
{
    // The file's own mark is already cut off: a second one is text, kept as it is.
    QStringDecoder decoder(
        encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    *valid = !decoder.hasError();
    return text;
}

QString fileErrorText(const char* what, const QString& fileName, const QString& reason)
{
    return QStringLiteral("%1 \"%2\". %3")
        .arg(QLatin1String(what), QFileInfo(fileName).absoluteFilePath(), reason);
}

} // namespace

QString SettingsStore::value(const QString& name) const
{
    const qsizetype index = indexOf(name);
    if (index < 0)
        return QString();
    const QString& line = lines_[index];
    // The value is everything after the first '=', so "Port=a=b" reads as "a=b"; a found index
    // always points at a line with an '='.
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

void SettingsStore::setValue(const QString& name, const QString& value)
{
    const qsizetype index = indexOf(name);
    // Only the first matching line goes; a later duplicate then becomes the name's line.
    if (value.isEmpty()) {
        if (index >= 0)
            lines_.removeAt(index);
        return;
    }
    const QString line = name + QLatin1Char('=') + value;
    if (index >= 0)
        lines_[index] = line;
    else
        lines_.append(line);
}

qsizetype SettingsStore::indexOf(const QString& name) const
{
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const qsizetype equals = lines_[i].indexOf(QLatin1Char('='));
        // Lines without '=' never match, and a line "=x" matches only an empty name.
        if (equals >= 0
            && QStringView(lines_[i]).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool SettingsStore::loadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // A dangling symbolic link is not taken as a missing file, so it raises instead of reading
        // as a first start.
        if (!QFileInfo::exists(fileName) && !QFileInfo(fileName).isSymLink())
            return false;
        throw platform::Error(fileErrorText("Cannot open file", fileName, file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw platform::Error(fileErrorText("Cannot read file", fileName, file.errorString()));
    Encoding encoding;
    const QString text = decode(bytes, &encoding);
    bool endsWithLineBreak = true;
    lines_ = splitLines(text, &endsWithLineBreak);
    // The members change only here, after every read step passed, so a raised error leaves the
    // store as it was.
    encoding_ = encoding;
    endsWithLineBreak_ = endsWithLineBreak;
    return true;
}

void SettingsStore::saveToFile(const QString& fileName) const
{
    QString text = lines_.join(QStringLiteral("\r\n"));
    // For example, lines "A=1" and "B=2" with a final break give "A=1\r\nB=2\r\n"; no lines give
    // empty text, so the file holds at most a byte-order mark.
    if (endsWithLineBreak_ && !lines_.isEmpty())
        text += QStringLiteral("\r\n");
    const QByteArray bytes = encode(text, encoding_);
    QSaveFile file(fileName);
    // A read-only folder cannot take the temporary file: write the file itself then.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw platform::Error(fileErrorText("Cannot create file", fileName, file.errorString()));
    file.write(bytes);
    if (file.commit())
        return;
    // A bind-mounted file cannot be replaced, only rewritten.
    if (file.error() == QFileDevice::RenameError)
        writeInPlace(fileName, bytes);
    else
        throw platform::Error(fileErrorText("Cannot write file", fileName, file.errorString()));
}

void SettingsStore::writeInPlace(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw platform::Error(fileErrorText("Cannot create file", fileName, file.errorString()));
    // A short write or a failed flush raises, so a partly written file is reported.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw platform::Error(fileErrorText("Cannot write file", fileName, file.errorString()));
}

// CR, LF and CRLF each end one line, and the break itself is dropped. "a\r\nb\n" gives "a","b"
// ending with a break; "a\nb" gives the same lines without one; "a\n\n" gives "a" and an empty
// line; empty text gives no lines and counts as ending with a break.
QStringList SettingsStore::splitLines(const QString& text, bool* endsWithLineBreak)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            ++i;
            continue;
        }
        lines.append(text.mid(start, i - start));
        i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
        start = i;
    }
    *endsWithLineBreak = start == text.size();
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QString SettingsStore::decode(const QByteArray& bytes, Encoding* encoding)
{
    bool valid = true;
    // The marks are checked before any decoding, and each mark's bytes are cut off so they do not
    // become text.
    if (bytes.startsWith(utf8Mark)) {
        *encoding = Encoding::Utf8WithMark;
        return decodeWith(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3), &valid);
    }
    if (bytes.startsWith(utf16LEMark)) {
        *encoding = Encoding::Utf16LE;
        return decodeWith(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2), &valid);
    }
    if (bytes.startsWith(utf16BEMark)) {
        *encoding = Encoding::Utf16BE;
        return decodeWith(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2), &valid);
    }
    // Text without a mark, pure ASCII and an empty file included, is taken as UTF-8 whenever it
    // decodes without error.
    const QString text = decodeWith(QStringConverter::Utf8, bytes, &valid);
    if (valid) {
        *encoding = Encoding::Utf8;
        return text;
    }
    // Not UTF-8: a file from another system, kept byte for byte.
    *encoding = Encoding::Latin1;
    // fromLatin1 maps each byte to one character, so unchanged text encodes back to the same
    // bytes.
    return QString::fromLatin1(bytes);
}

QByteArray SettingsStore::encode(const QString& text, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8WithMark:
        return utf8Mark + text.toUtf8();
    case Encoding::Utf16LE:
        return utf16LEMark + QStringEncoder(QStringConverter::Utf16LE).encode(text);
    case Encoding::Utf16BE:
        return utf16BEMark + QStringEncoder(QStringConverter::Utf16BE).encode(text);
    case Encoding::Latin1:
        // A value set since the load that Latin-1 cannot hold would be lost: write UTF-8 then.
        for (const QChar c : text) {
            if (c.unicode() > 0xFF)
                return text.toUtf8();
        }
        return text.toLatin1();
    case Encoding::Utf8:
        break;
    }
    return text.toUtf8();
}
