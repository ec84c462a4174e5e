#pragma once

#include <QKeyCombination>
#include <array>

// The main window's five global hot keys, which act while it is minimized.
enum class ConsoleHotKeyId { Latch, MessageOne, MessageTwo, MessageThree, RepeatSwitch };

struct ConsoleHotKey {
    ConsoleHotKeyId id;
    QKeyCombination keys;
};

inline constexpr std::array<ConsoleHotKey, 5> consoleHotKeys {{
    {ConsoleHotKeyId::Latch, QKeyCombination(Qt::Key_Escape)},
    {ConsoleHotKeyId::MessageOne, Qt::CTRL | Qt::Key_1},
    {ConsoleHotKeyId::MessageTwo, Qt::CTRL | Qt::Key_2},
    {ConsoleHotKeyId::MessageThree, Qt::CTRL | Qt::Key_3},
    {ConsoleHotKeyId::RepeatSwitch, Qt::CTRL | Qt::Key_Home},
}};
