#include "StationFixture.h"

#include <QDir>
#include <QFile>

void StationFixture::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    previousDir_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    platform::Clocks::install(&clock);
    platform::MessageBoxes::install(&boxes);
    platform::FileDialogs::install(&fileDialogs);
}

void StationFixture::TearDown()
{
    platform::FileDialogs::install(nullptr);
    platform::MessageBoxes::install(nullptr);
    platform::Clocks::install(nullptr);
    QDir::setCurrent(previousDir_);
}

void StationFixture::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(QDir(dir_.path()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray StationFixture::readFile(const QString& name) const
{
    QFile file(QDir(dir_.path()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
